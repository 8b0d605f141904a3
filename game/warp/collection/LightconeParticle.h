/*
 * Holds the scene references, path settings and running state for a light cone that orbits the
 * doll. The path settings and the swap constants work together: size decides whether the swap
 * distance is ever reached, and speed how often.
 */
#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {
class ParticleSystem;
}
struct Lightcone;

// The equipped light cone circling the doll in a figure of eight, passing in front of it and behind
// it, trailing particles in its rarity's colour.
class LightconeParticle : public engine::Component {
public:
    static constexpr float SWAP_X = 78;
    static constexpr float SWAP_COOLDOWN = 2;
    static constexpr float BEHIND_DELAY = 0.5f;

    float speed = 1;
    // Horizontal reach of the path, with half of it as the vertical reach; swaps happen only if
    // this is at least SWAP_X.
    float size = 2;
    // Path angle in radians, advanced by speed each second.
    float time = 0;
    engine::RectTransform* rectTransform = nullptr;
    engine::ParticleSystem* particleFront = nullptr;
    engine::ParticleSystem* particleBack = nullptr;
    engine::RectTransform* backParticleRect = nullptr;
    engine::RectTransform* frontParticleRect = nullptr;
    engine::Color fourStarColor{0.69f, 0.36f, 1, 1};
    engine::Color fiveStarColor{1, 0.7f, 0.28f, 1};
    engine::Image* lightconeImage = nullptr;
    engine::GameObject* lightconeGO = nullptr;
    engine::SpritePtr emptySprite;
    bool isInFrontOfPlayer = true;
    // Starts at the full cooldown so the first outward swing can already swap sides.
    float swapParticleElapsed = SWAP_COOLDOWN;
    // Last frame's position, from which the heading is worked out.
    engine::Vector2 previousPosition{};
    bool particleActive = false;

    void SetLightcone(const std::shared_ptr<Lightcone>& lightcone);
    void RemoveLightcone();

    void Awake() override;
    void Update() override;

private:
    void SwapSide();
    engine::Routine MoveBehind();
};
