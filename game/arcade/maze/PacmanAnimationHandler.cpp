/*
 * Each frame turns the picture from its last stored rotation to the player's direction, and picks
 * the open or shut mouth from a clock that stands still while the player rests.
 */
#include "game/arcade/maze/PacmanAnimationHandler.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "game/arcade/maze/MazeFacing.h"
#include "game/arcade/maze/Pacman.h"

void PacmanAnimationHandler::Awake() {
    if (!pacman) pacman = gameObject->GetComponentInParent<Pacman>();
}

void PacmanAnimationHandler::Update() {
    if (!pacman) return;
    previousRotation = MazeFacing::Turn(pacman->currentMoveDirection, previousRotation);
    MazeFacing::Apply(gameObject, previousRotation);
    chompTime += engine::Time::deltaTime * pacman->animatorSpeed;
    if (auto* renderer = gameObject->GetComponent<engine::SpriteRenderer>()) {
        // Each picture lasts 0.125 s: at 0.3 s the product is 2.4, floored to 2, so open.
        const bool open = static_cast<int>(std::floor(chompTime * CHOMPS_PER_SECOND)) % 2 == 0;
        if (openSprite && closedSprite) renderer->sprite = open ? openSprite : closedSprite;
    }
}
