#pragma once
#include "engine/ui/CanvasGroup.h"

// The minigames' results panels: hidden until shown, then faded in after a moment in real time and
// only then taking taps.
class ResultsPanelFade {
public:
    static constexpr float DELAY = 2;
    static constexpr float DURATION = 1;

    static void Hide(engine::CanvasGroup* group);
    static void FadeIn(engine::CanvasGroup* group);
};
