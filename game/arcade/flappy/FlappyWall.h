#pragma once
#include "engine/core/Component.h"
#include "engine/physics/Physics2D.h"

// A pair of pipes with a gap, scrolling left while the run is on.
class FlappyWall : public engine::Component, public engine::IPhysicsListener {
public:
    float moveSpeed = 2.2f;

    void Update() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
};
