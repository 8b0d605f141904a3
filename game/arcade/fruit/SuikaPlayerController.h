#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

// The hand above the box: moves with the input inside the box, narrowed by the held fruit's width.
class SuikaPlayerController : public engine::Component {
public:
    float moveSpeed = 4;
    // The box's inside, in world units.
    engine::Rect boundaries;
    engine::Transform* fruitThrowTransform = nullptr;
    float leftBound = 0, rightBound = 0;
    float startLeftBound = 0, startRightBound = 0;
    float offset = 0;

    void ChangeBoundary(float heldFruitWidth, float extraWidth);

    void Awake() override;
    void Update() override;
};
