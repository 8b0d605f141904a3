#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

// A decoration that circles where it started, on game time.
class MoveCirlceWorld : public engine::Component {
public:
    float speed = 1;
    float radius = 0.1f;

    void Start() override;
    void Update() override;

private:
    engine::Vector3 startPosition;
};
