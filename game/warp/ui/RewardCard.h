#pragma once
#include <memory>

#include "engine/anim/ParticleSystem.h"
#include "engine/anim/Tween.h"
#include "engine/core/Component.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/catalogue/Item.h"

// One card of the ten-card summary: the reward's picture placed by type, a glow for five-stars.
class RewardCard : public engine::Component {
public:
    engine::Image* Glow = nullptr;
    engine::ParticleSystem* shiny = nullptr;
    float GlowDuration = 0.1f;
    float VisibleDuration = 1;
    engine::CanvasGroup* CanvasGroup = nullptr;
    engine::Image* CharacterImage = nullptr;
    engine::Transform* Headpoint = nullptr;
    engine::TweenPtr GlowTween;
    engine::Vector3 ItemHeadpoint{0, 0, 0};
    engine::Vector3 CharacterHeadpoint{0, 20, 0};
    engine::Vector3 LightconeHeadpoint{0, 0, 0};
    float ItemSize = 70;
    float CharacterSize = 150;
    float LightconeSize = 90;

    void SetSetup(const Item& reward) { SetupSprite(reward); }
    // The picture, then a slide of `slide` to the left from `startPosition` over one second.
    void SetSetup(const Item& reward, float slide, engine::Vector3 startPosition);
    void SetupSprite(const Item& reward);
    void EnableGlow();
    void DisableGlow();
};
