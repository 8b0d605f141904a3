#pragma once
#include "engine/core/Component.h"
#include "engine/ui/Graphic.h"

// Swings about the screen axis between +range and -range degrees and fades in and out at random pauses.
class MovePingPong : public engine::Component {
public:
    float range = 10;
    float duration = 5;
    float fadeDuration = 4;
    float minDelay = 4, maxDelay = 6;
    bool fadingIn = false;
    float angle = 0;

    void Start() override;
    void Update() override;

private:
    engine::Graphic* graphic = nullptr;
};
