#pragma once
#include "engine/core/Component.h"
#include "engine/physics/Physics2D.h"
#include "game/arcade/fruit/FruitTemplates.h"

class FruitInfo;

// Two touching fruits of one size become one of the next size. The contact only claims the pair;
// the game manager makes the merge after the physics step.
class FruitCombiner : public engine::Component, public engine::IPhysicsListener {
public:
    // Physics layers of fruits, for the push a merge gives its neighbours.
    int fruitMask = 1 << FruitTemplates::FRUIT_LAYER;
    FruitInfo* fruitInfo = nullptr;
    bool combined = false;

    void Awake() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
};
