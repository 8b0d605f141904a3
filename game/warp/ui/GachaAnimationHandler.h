#pragma once
#include <memory>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/Timeline.h"
#include "engine/anim/VideoPlayer.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/catalogue/Item.h"

class GachaRewardUI;

// The pull reveal: a cut-scene by best rarity, then the cards one tap at a time (at most one advance
// every 0.6 s), the ten-card summary, and back to the banner page. Also shows single rewards for the
// shop and the slot machine.
class GachaAnimationHandler : public engine::Component {
public:
    static GachaAnimationHandler* Instance;
    static constexpr const char* BACKGROUND_MUSIC_VOLUME = "background_music_volume";
    static constexpr const char* GACHA_MUSIC_VOLUME = "gacha_music_volume";
    static constexpr float ANIMATION_MUSIC_DELAY = 0.4f;

    // Where a reveal is; derived from the fields below.
    enum class Phase { Idle, CutScene, Cards, Summary };

    engine::VideoPlayer* FourstarVideo = nullptr;
    engine::VideoPlayer* FivestarVideo = nullptr;
    engine::VideoPlayer* ThreeStarVideo = nullptr;
    engine::Timeline* fourStarDirector = nullptr;
    engine::Timeline* fiveStarDirector = nullptr;
    engine::SpriteRenderer* glowingLight = nullptr;
    engine::CanvasGroup* uiBlocker = nullptr;
    engine::Animator* pompom = nullptr;
    engine::Button* gachaContinueButton = nullptr;
    engine::Color threeStarGlowColor{0.4f, 0.6f, 1, 1};
    engine::Color fourStarGlowColor{0.7f, 0.4f, 1, 1};
    engine::Color fiveStarGlowColor{1, 0.75f, 0.3f, 1};
    engine::Image* AuraImage = nullptr;
    engine::Image* LineImage = nullptr;
    engine::SpritePtr BlueAura, PurpleAura, GoldAura, BlueLine, PurpleLine, GoldLine;
    std::vector<std::shared_ptr<Item>> currentRewards;
    int currentRewardIndex = -1;
    bool showedAllRewards = false;
    float showNextCooldown = 0.6f;
    float showNextElapsed = 1;
    engine::Button* skipButton = nullptr;
    engine::GameObject* CurrentVideoPlayer = nullptr;
    // The reward card; the warp engine's when not set.
    GachaRewardUI* rewardUI = nullptr;

    void PlayGachaAnimation(const std::vector<std::shared_ptr<Item>>& rewards);
    void ShowNext();
    void SkipButtonPressed();
    void ShowAllRewards();
    // One reward outside a pull (shop, slot machine); the continue button then only hides the card.
    void ShowSingleReward(const Item& reward);
    bool FinishedShowingSingleReward() const;
    bool IsShowingRewardsSummary() const;
    bool FinishedShowing10Rewards() const;
    Phase phase() const;
    bool animationMusicPending() const { return animationMusicStart.Running(); }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnVideoEnd(engine::VideoPlayer* video);
    // One step of the reveal, past the tap cooldown.
    void Advance();
    void BackToBannerPage();
    void ResetAnimatedObjects();
    void HideSkipButton();
    engine::Routine StartAnimationMusicLater();
    GachaRewardUI* RewardUI() const;

    engine::RoutineHandle animationMusicStart;
    int pullSubscription = 0;
    std::vector<engine::Subscription> videoSubscriptions;
    bool revealing = false;
};
