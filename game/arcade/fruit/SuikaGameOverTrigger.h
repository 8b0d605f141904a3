#pragma once
#include "engine/core/Component.h"
#include "engine/physics/Physics2D.h"

// The lose zone at the top of the box: fruits that stay in it long enough end the game.
class SuikaGameOverTrigger : public engine::Component, public engine::IPhysicsListener {
public:
    float timer = 0;

    // Every fruit inside adds the step's time, so two fruits count twice as fast.
    void OnTriggerStay2D(engine::Collider2D* other) override;
    // Any fruit leaving starts the count again, even with others still inside.
    void OnTriggerExit2D(engine::Collider2D* other) override;
};
