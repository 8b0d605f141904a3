#pragma once
#include <memory>

#include "engine/anim/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

// Tweens of a rectangle's anchored position and of a canvas group's alpha; each dies with its object.
class UiTweens {
public:
    static std::shared_ptr<engine::PropertyTween<engine::Vector2>> Anchored(engine::RectTransform* rt, engine::Vector2 end, float seconds);
    static std::shared_ptr<engine::PropertyTween<float>> AnchoredX(engine::RectTransform* rt, float end, float seconds);
    static std::shared_ptr<engine::PropertyTween<float>> AnchoredY(engine::RectTransform* rt, float end, float seconds);
    static std::shared_ptr<engine::PropertyTween<float>> Fade(engine::CanvasGroup* group, float end, float seconds);
};
