/*
 * Turns taps into flight and contacts into results for the run. Update reads the tap once a frame,
 * moves the game manager from Intro to Playing on the first one, and flaps only while the state is
 * Playing. The tilt is updated in every state, after the flap, so it follows the newest velocity.
 * The physics callbacks sort contacts by object tag: a wall ends the run, a score trigger adds to
 * the score.
 */
#include "game/arcade/flappy/FlappyPlayerController.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/EventSystem.h"
#include "game/arcade/flappy/FlappyGameManager.h"

void FlappyPlayerController::Awake() {
    if (!rb) rb = GetComponent<engine::Rigidbody2D>();
    if (rb) rb->SetBodyType(engine::RigidbodyType2D::Kinematic);
}

bool FlappyPlayerController::WasTouchedOrClicked() {
    if (engine::Input::GetMouseButtonDown(0)) return true;
    if (engine::Runtime* rt = engine::Runtime::Instance())
        for (const SDL_Event& e : rt->FrameEvents())
            if (e.type == SDL_FINGERDOWN) return true;
    return false;
}

void FlappyPlayerController::Jump() {
    // Replaces the velocity instead of adding to it, so a flap starts at the same speed however
    // fast the bird was falling.
    if (rb) rb->SetVelocity({0, jumpForce});
}

void FlappyPlayerController::Update() {
    FlappyGameManager* manager = FlappyGameManager::Instance;
    if (!manager || !rb) return;
    const bool tapped = WasTouchedOrClicked();
    if (manager->GameState == FlappyGameState::Intro) {
        rb->SetBodyType(engine::RigidbodyType2D::Kinematic);
        if (tapped) {
            manager->GameState = FlappyGameState::Playing;
            rb->SetBodyType(engine::RigidbodyType2D::Dynamic);
        }
    }
    // The state is read again after the Intro block, so the tap that starts the run also gives the
    // first flap.
    if (manager->GameState == FlappyGameState::Playing && tapped) Jump();
    HandleSpriteRotation();
}

void FlappyPlayerController::HandleSpriteRotation() {
    const float vy = rb ? rb->velocity().y : 0;
    // A speed of exactly zero counts as going down. With rotateSpeed 1.5 the tilt gains 9 degrees
    // a frame while rising and loses 4.5 otherwise, so -45 to 45 takes 10 frames and the way back
    // 20.
    yState = vy > 0 ? FlappyYState::GoingUp : FlappyYState::GoingDown;
    // A step per frame, as the tilt always was, not per second.
    currentRotation = {0, 0, std::clamp(currentRotation.z + rotateSpeed * (vy > 0 ? 6.0f : -3.0f), -45.0f, 45.0f)};
    if (sprite) sprite->localEulerAngles = {0, 0, currentRotation.z};
}

void FlappyPlayerController::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (collision.collider && collision.collider->gameObject && collision.collider->gameObject->tag == FlappyGameManager::WALL_TAG)
        if (FlappyGameManager::Instance) FlappyGameManager::Instance->GameOver();
}

void FlappyPlayerController::OnTriggerEnter2D(engine::Collider2D* other) {
    if (other && other->gameObject && other->gameObject->tag == FlappyGameManager::SCORE_TAG)
        if (FlappyGameManager::Instance) FlappyGameManager::Instance->IncreaseScore();
}
