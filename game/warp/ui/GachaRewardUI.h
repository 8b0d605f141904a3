#pragma once
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/render/Sprite.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/catalogue/Item.h"
#include "game/catalogue/ElementalType.h"

class GachaFiveStarIndicator;
class RewardCard;

// The reward card of a pull: one reward at a time with its aura, stars and name card, or the
// ten-card summary; also the source of element icons for other screens.
class GachaRewardUI : public engine::Component {
public:
    static constexpr int SUMMARY_CARDS = 10;
    using CardTemplate = std::function<RewardCard*(engine::GameObject* parent)>;

    // Makes one summary card under the parent (the scene's card template).
    CardTemplate rewardCardTemplate;
    engine::GameObject* RewardHolder = nullptr;
    engine::Vector3 BaseSpawnPosition{-195, 0, 0};
    float OffsetX = 90;
    float MoveOffsetX = 4;
    engine::Image* rewardSprite = nullptr;
    engine::SpritePtr EmptySprite;
    engine::RectTransform* rewardSpriteRect = nullptr;
    engine::Text* rewardName = nullptr;
    engine::Text* rewardDescription = nullptr;
    std::vector<engine::Image*> starsToShow;
    engine::Image* blackCover = nullptr;
    engine::Image* lightconeSprite = nullptr;
    engine::GameObject* lightconeSingleRewardUI = nullptr;
    float startX = -150;
    float endX = -200;
    float fadeTime = 0.5f;
    float moveTime = 0.5f;
    engine::CanvasGroup* infoCardCanvasGroup = nullptr;
    engine::RectTransform* infoCardRect = nullptr;
    engine::Image* elementalImage = nullptr;
    engine::GameObject* singleRewardPanel = nullptr;
    engine::Animator* auraAnimator = nullptr;
    engine::Color threeStarAuraColor, fourStarAuraColor, fiveStarAuraColor;  // not read
    GachaFiveStarIndicator* fiveStarIndicator = nullptr;
    engine::Image* auraImages = nullptr;
    engine::Image* LineImage = nullptr;
    engine::SpritePtr FiveStarAura, FiveStarLine, FourStarAura, FourStarLine, ThreeStarAura, ThreeStarLine;
    std::array<engine::Image*, SUMMARY_CARDS> rewardCardImages{};
    std::array<engine::Image*, SUMMARY_CARDS> rewardCardLightconeImages{};
    std::array<engine::GameObject*, SUMMARY_CARDS> rewardCardPictures{};
    std::array<engine::GameObject*, SUMMARY_CARDS> rewardCardLightconeFrames{};
    std::vector<engine::RectTransform*> rewardCardRects;
    engine::GameObject* allRewardsPanel = nullptr;
    engine::SpritePtr threeStarCard, fourStarCard, fiveStarCard, fiveStarBackCard;
    engine::SpritePtr physicalSprite, fireSprite, iceSprite, imaginarySprite, quantumSprite, windSprite, lightningSprite, dendroSprite,
        anemoSprite, geoSprite, waterSprite;
    std::shared_ptr<Item> reward;  // not read
    // The name's size on the card; a long name shrinks to MIN_NAME_SIZE, then wraps.
    float nameSize = 34;
    static constexpr float MIN_NAME_SIZE = 22;
    static constexpr float MAX_INFO_CARD_WIDTH = 350;

    void ShowSingleReward(const Item& reward);
    void ShowAllRewards(const std::vector<std::shared_ptr<Item>>& rewards);
    void Hide();
    engine::SpritePtr GetElementalSprite(ElementalType type) const;
    engine::SpritePtr GetCardSprite(int rarity) const;
    // Counts card animations started (tests read it).
    int cardAnimations = 0;

    void Awake() override;
    void OnEnable() override;

private:
    void PlayAnimationSingleReward();
    void FitName();
};
