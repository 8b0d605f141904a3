#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/arcade/flappy/FlappyGameState.h"

// The bird: hangs still until the first tap, then falls, flaps up on every tap and tilts with its speed.
class FlappyPlayerController : public engine::Component, public engine::IPhysicsListener {
public:
    engine::Rigidbody2D* rb = nullptr;
    float jumpForce = 5.5f;
    float rotateSpeed = 1.5f;
    engine::Transform* sprite = nullptr;
    FlappyYState yState = FlappyYState::GoingDown;
    engine::Vector3 currentRotation{};

    // A press of the primary mouse button or a first touch, this frame.
    static bool WasTouchedOrClicked();
    void Jump();
    void HandleSpriteRotation();

    void Awake() override;
    void Update() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
};
