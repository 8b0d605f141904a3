#pragma once
#include "engine/core/Math.h"
#include "game/catalogue/BodyType.h"
#include "game/catalogue/ClotheType.h"

// How one costume piece is scaled, placed and turned on one body type and slot.
struct ClothingSizeSettings {
    BodyType bodyType = BodyType::MaleTall;
    ClotheType clotheType = ClotheType::Head;
    engine::Vector2 scaleFactor{1, 1};
    engine::Vector2 offset{0, 0};
    // Degrees about x, y and z.
    engine::Vector3 rotation{0, 0, 0};

    bool operator==(const ClothingSizeSettings&) const = default;
};
