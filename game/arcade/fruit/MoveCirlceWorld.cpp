/*
 * Places the object on a circle around its saved local position; the angle is time multiplied by
 * speed, in radians, so speed 1 takes about 6.28 seconds a lap.
 */
#include "game/arcade/fruit/MoveCirlceWorld.h"

#include <cmath>

#include "engine/core/Time.h"

void MoveCirlceWorld::Start() { startPosition = transform()->localPosition; }

void MoveCirlceWorld::Update() {
    const float t = static_cast<float>(engine::Time::time) * speed;
    transform()->localPosition = {startPosition.x + std::cos(t) * radius, startPosition.y + std::sin(t) * radius, 0};
}
