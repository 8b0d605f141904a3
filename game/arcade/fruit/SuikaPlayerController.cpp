/*
 * Moves the hand by inputX and clamps it between bounds that narrow with the held fruit.
 */
#include "game/arcade/fruit/SuikaPlayerController.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "game/arcade/fruit/SuikaPlayerInput.h"

void SuikaPlayerController::Awake() {
    const float dropX = fruitThrowTransform ? fruitThrowTransform->position().x : transform()->position().x;
    // Makes the bounds apply to the drop point: if that sits 0.5 right of the hand, both shift by
    // -0.5.
    offset = transform()->position().x - dropX;
    startLeftBound = leftBound = offset + boundaries.x;
    startRightBound = rightBound = offset + boundaries.x + boundaries.width;
}

void SuikaPlayerController::ChangeBoundary(float heldFruitWidth, float extraWidth) {
    // Counted from the start bounds, so calls don't add up: -3 and 3 with width 1 and extra 0.1
    // give -2.4 and 2.4.
    leftBound = startLeftBound + heldFruitWidth / 2 + extraWidth;
    rightBound = startRightBound - (heldFruitWidth / 2 + extraWidth);
}

void SuikaPlayerController::Update() {
    engine::Vector3 p = transform()->localPosition;
    p.x = std::clamp(p.x + static_cast<float>(SuikaPlayerInput::inputX) * moveSpeed * engine::Time::deltaTime, leftBound, rightBound);
    transform()->localPosition = p;
}
