#pragma once
#include "engine/core/Math.h"
#include "game/arcade/maze/MoveDirection.h"

namespace engine {
class GameObject;
}

// How a maze picture (drawn facing left) turns with its direction: up and down keep the mirroring of
// the last turn, right mirrors it, left leaves it as drawn.
class MazeFacing {
public:
    // Euler angles (x, y, z) in degrees for a direction, given the previous ones.
    static engine::Vector3 Turn(MoveDirection direction, engine::Vector3 previousRotation);
    // Puts the angles on the picture: a y turn of 180 degrees draws it mirrored.
    static void Apply(engine::GameObject* picture, engine::Vector3 rotation);
};
