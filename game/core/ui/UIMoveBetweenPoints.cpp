/*
 * Starts one endless tween from the current anchored position to startAnchoredPosition, which is
 * therefore the far end; Yoyo runs alternate passes backwards.
 */
#include "game/core/ui/UIMoveBetweenPoints.h"

#include "engine/anim/Tween.h"
#include "engine/ui/RectTransform.h"

void UIMoveBetweenPoints::Start() {
    auto* rt = engine::RectTransform::Ensure(gameObject);
    engine::Tweens::To<engine::Vector2>([rt] { return rt->anchoredPosition; }, [rt](engine::Vector2 v) { rt->anchoredPosition = v; },
                                        startAnchoredPosition, moveTime, gameObject)
        ->SetLoops(-1, engine::LoopType::Yoyo);
}
