#pragma once
#include "engine/core/Component.h"
#include "engine/physics/Physics2D.h"

// Tells the hand that a dropped fruit has landed, once, so the next fruit can be held; a fruit made by
// a merge never does.
class ColliderInformer : public engine::Component, public engine::IPhysicsListener {
public:
    bool wasCombinedIn = false;
    bool hasCollided = false;
    bool enable = true;

    void OnEnable() override { enable = true; }
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
};
