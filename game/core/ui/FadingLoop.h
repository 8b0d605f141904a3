#pragma once
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/ui/Graphic.h"

// The shared fade of the drifting decorations: fade one way, wait a random pause, fade back.
class FadingLoop {
public:
    static engine::Routine Run(engine::Graphic* graphic, bool* fadingIn, float high, float low, float fadeDuration,
                               float minDelay, float maxDelay);
};
