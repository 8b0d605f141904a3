/*
 * Each frame, picks the sprite for the ghost's state and turns the picture to its direction.
 */
#include "game/arcade/maze/GhostAnimationHandler.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/arcade/maze/Ghost.h"
#include "game/arcade/maze/MazeFacing.h"

void GhostAnimationHandler::Awake() {
    if (!ghost) ghost = gameObject->GetComponentInParent<Ghost>();
}

void GhostAnimationHandler::Update() {
    if (!ghost) return;
    auto* renderer = gameObject->GetComponent<engine::SpriteRenderer>();
    if (renderer) {
        renderer->sprite = ghost->ghostState == GhostState::Frightened ? frightenedSprite
                           : ghost->ghostState == GhostState::Eaten    ? eatenSprite
                                                                       : normalSprite;
    }
    // Apart from the eaten look, the picture is only mirrored: half a turn about y when moving
    // right, none otherwise.
    if (ghost->ghostState != GhostState::Eaten) {
        MazeFacing::Apply(gameObject, ghost->currentMoveDirection == MoveDirection::Right ? engine::Vector3{0, 180, 0} : engine::Vector3{});
        return;
    }
    // The last eaten rotation is kept between frames and passed back to Turn.
    previousRotation = MazeFacing::Turn(ghost->currentMoveDirection, previousRotation);
    MazeFacing::Apply(gameObject, previousRotation);
}
