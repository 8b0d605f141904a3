#pragma once
#include "engine/core/Component.h"
#include "engine/ui/CanvasGroup.h"

// A full-screen fade layer; the first one awake is the one the static Show and Hide work on.
class UIBlocker : public engine::Component {
public:
    static inline UIBlocker* instance = nullptr;
    engine::CanvasGroup* canvasGroup = nullptr;

    void Awake() override;
    void OnDestroy() override;
    // Opacity 1, fade to 0, then deactivate.
    static void Hide(float duration);
    // Activate, opacity 0, fade to 1, drawn above its siblings.
    static void Show(float endValue, float duration);
};
