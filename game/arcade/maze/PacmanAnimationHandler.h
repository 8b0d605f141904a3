#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

class Pacman;

// The player's picture: faces its direction and chomps (open and shut mouth) while it moves.
class PacmanAnimationHandler : public engine::Component {
public:
    Pacman* pacman = nullptr;
    engine::Vector3 previousRotation{};
    engine::SpritePtr openSprite, closedSprite;

    static constexpr float CHOMPS_PER_SECOND = 8;

    void Awake() override;
    void Update() override;

private:
    float chompTime = 0;
};
