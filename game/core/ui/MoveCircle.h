#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Graphic.h"

// Circles around where it started and fades in and out at random pauses.
class MoveCircle : public engine::Component {
public:
    float radius = 2;
    float speed = 0.1f;
    float fadeDuration = 4;
    float minDelay = 4, maxDelay = 8;
    bool fadingIn = false;
    engine::Vector3 centre{};

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    engine::Graphic* graphic = nullptr;
};
