#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/physics/Rigidbody2D.h"

// A fruit's size index, the points a merge of two of them scores, and its mass.
class FruitInfo : public engine::Component {
public:
    int32_t fruitIndex = 0;
    int32_t pointWhenDestroyed = 1;
    float fruitMass = 1;
    engine::Rigidbody2D* rb = nullptr;

    void Awake() override;
};
