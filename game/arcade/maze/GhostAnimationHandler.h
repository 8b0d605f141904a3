#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

class Ghost;

// A ghost's picture: its own look, the frightened look or the eaten eyes, turned with its direction
// (only the eyes turn up and down).
class GhostAnimationHandler : public engine::Component {
public:
    Ghost* ghost = nullptr;
    engine::SpritePtr normalSprite, frightenedSprite, eatenSprite;
    engine::Vector3 previousRotation{};

    void Awake() override;
    void Update() override;
};
