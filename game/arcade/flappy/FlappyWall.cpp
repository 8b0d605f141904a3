/*
 * Shifts the wall left in its parent's space by moveSpeed units a second, only in the Playing
 * state, so walls stand still before the first tap and after the run ends. Touching the player
 * ends the run.
 */
#include "game/arcade/flappy/FlappyWall.h"

#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "game/arcade/flappy/FlappyGameManager.h"

void FlappyWall::Update() {
    if (!FlappyGameManager::Instance || FlappyGameManager::Instance->GameState != FlappyGameState::Playing) return;
    transform()->localPosition.x -= moveSpeed * engine::Time::deltaTime;
}

void FlappyWall::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (collision.collider && collision.collider->gameObject && collision.collider->gameObject->tag == FlappyGameManager::PLAYER_TAG)
        if (FlappyGameManager::Instance) FlappyGameManager::Instance->GameOver();
}
