#pragma once
#include <memory>
#include <vector>

#include "engine/anim/ParticleSystem.h"
#include "engine/anim/Tween.h"
#include "engine/core/Component.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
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
    // The card's look by rarity: border and face tinted, one star image per star, the name when it
    // can be read on the card (left off otherwise).
    engine::Image* rarityBorder = nullptr;
    engine::Image* rarityFace = nullptr;
    std::vector<engine::Image*> starImages;
    engine::Text* nameText = nullptr;
    float minNameSize = 14;
    engine::Color threeStarColor{0.31f, 0.55f, 1, 1};
    engine::Color fourStarColor{0.69f, 0.36f, 1, 1};
    engine::Color fiveStarColor{1, 0.7f, 0.28f, 1};

    void SetSetup(const Item& reward) { SetupSprite(reward); }
    // The picture, then a slide of `slide` to the left from `startPosition` over one second.
    void SetSetup(const Item& reward, float slide, engine::Vector3 startPosition);
    void SetupSprite(const Item& reward);
    // The rarity's colour, its stars and the name (none of it moves the picture).
    void SetupLook(const Item& reward);
    void EnableGlow();
    void DisableGlow();
};
