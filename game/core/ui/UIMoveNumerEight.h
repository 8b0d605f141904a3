#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

// Traces a figure of eight around where it woke.
class UIMoveNumerEight : public engine::Component {
public:
    float speed = 2;
    float width = 100;
    float height = 50;
    float t = 0;
    engine::Vector2 startPosition{};
    void Awake() override;
    void Update() override;
};
