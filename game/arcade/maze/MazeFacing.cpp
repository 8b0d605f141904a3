/*
 * Turns a maze picture in two halves: Turn works out the angles from the previous ones, which the
 * caller keeps and passes back in, and Apply shows them as a flip and a z turn.
 */
#include "game/arcade/maze/MazeFacing.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

engine::Vector3 MazeFacing::Turn(MoveDirection direction, engine::Vector3 previousRotation) {
    // Up after Right gives (0, 180, -90), and after Left (0, 0, -90).
    const float y = previousRotation.y == 180 ? 180.0f : 0.0f;
    switch (direction) {
        case MoveDirection::Up: return {0, y, -90};
        case MoveDirection::Down: return {0, y, 90};
        case MoveDirection::Left: return {0, 0, 0};
        case MoveDirection::Right: return {0, 180, 0};
    }
    return {};
}

void MazeFacing::Apply(engine::GameObject* picture, engine::Vector3 rotation) {
    if (!picture) return;
    const bool mirrored = rotation.y == 180;
    // A mirror after a turn is the mirror first, turned the other way.
    picture->transform()->localEulerAngles = {0, 0, mirrored ? -rotation.z : rotation.z};
    if (auto* renderer = picture->GetComponent<engine::SpriteRenderer>()) renderer->flipX = mirrored;
}
