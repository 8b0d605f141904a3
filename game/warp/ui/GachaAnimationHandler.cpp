/*
 * Runs the reveal of a pull, from the manager's pull event to the return to the banner page.
 * PlayGachaAnimation stores the rewards, resets the progress and plays the video for the best
 * rarity. The end of the video, the continue button and the skip button then lead into Advance or
 * ShowAllRewards, which share the reward index, the summary flag and the tap timer.
 * BackToBannerPage closes the reveal and sets the music levels back.
 */
#include "game/warp/ui/GachaAnimationHandler.h"

#include <algorithm>

#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "game/core/AudioManager.h"
#include "game/core/SoundEvents.h"
#include "game/warp/GachaManager.h"
#include "game/warp/ui/BannerHandler.h"
#include "game/warp/ui/GachaRewardUI.h"

GachaAnimationHandler* GachaAnimationHandler::Instance = nullptr;

namespace {
engine::CanvasGroup* GroupOf(engine::Button* b) { return b ? b->gameObject->GetComponent<engine::CanvasGroup>() : nullptr; }
}  // namespace

void GachaAnimationHandler::Awake() {
    Instance = this;
    if (fourStarDirector) fourStarDirector->Pause();
    if (fiveStarDirector) fiveStarDirector->Pause();
}

void GachaAnimationHandler::Start() {
    if (GachaManager::Instance)
        pullSubscription = GachaManager::Instance->OnGachaPulled.Subscribe([this](const GachaManager::Results& r) { PlayGachaAnimation(r); });
    // The callbacks capture this, so the subscriptions are kept in a member and dropped in
    // OnDestroy.
    for (engine::VideoPlayer* video : {FourstarVideo, FivestarVideo, ThreeStarVideo})
        if (video) videoSubscriptions.emplace_back(video->loopPointReached, [this](engine::VideoPlayer* v) { OnVideoEnd(v); });
    if (skipButton) skipButton->onClick.AddListener([this] { SkipButtonPressed(); });
}

void GachaAnimationHandler::OnDestroy() {
    if (pullSubscription && GachaManager::Instance) GachaManager::Instance->OnGachaPulled.Unsubscribe(pullSubscription);
    pullSubscription = 0;
    videoSubscriptions.clear();
    // Only the registered handler clears the pointer, so destroying an older one leaves a newer
    // one in place.
    if (Instance == this) Instance = nullptr;
}

// Seconds since the last step. The field starts at 1, above the 0.6 s cooldown, so the first tap
// is accepted.
void GachaAnimationHandler::Update() { showNextElapsed += engine::Time::deltaTime; }

// A card set on this component wins over the manager's. The result can be null, so callers check
// it.
GachaRewardUI* GachaAnimationHandler::RewardUI() const {
    if (rewardUI) return rewardUI;
    return GachaManager::Instance ? GachaManager::Instance->rewardUI.Get() : nullptr;
}

// Runs under animationMusicStart, which lets a skip or a new pull stop it while it still waits.
engine::Routine GachaAnimationHandler::StartAnimationMusicLater() {
    co_await engine::WaitForSeconds(ANIMATION_MUSIC_DELAY);
    if (AudioManager::Instance) AudioManager::Instance->InitializeGachaAnimationMusic();
}

void GachaAnimationHandler::ResetAnimatedObjects() {
    if (engine::Camera* cam = engine::Camera::main()) {
        cam->orthographicSize = 5;
        // Only x and y go back to 0; the camera keeps its depth.
        cam->transform()->localPosition.x = 0;
        cam->transform()->localPosition.y = 0;
    }
    if (uiBlocker) uiBlocker->alpha = 0;
    if (pompom && pompom->HasState("Standing")) pompom->Play("Standing");
}

void GachaAnimationHandler::PlayGachaAnimation(const std::vector<std::shared_ptr<Item>>& rewards) {
    if (AudioManager::Instance) AudioManager::Instance->SetBackgroundMusicParameter(BACKGROUND_MUSIC_VOLUME, 0);
    // A start still waiting from the previous pull is dropped, so only the newest one can begin
    // the music.
    StopCoroutine(animationMusicStart);
    animationMusicStart = StartCoroutine(StartAnimationMusicLater());

    if (skipButton) {
        skipButton->gameObject->SetActive(true);
        if (engine::CanvasGroup* group = GroupOf(skipButton)) {
            engine::Tweens::Kill(group);
            auto get = [group] { return group->alpha; };
            auto set = [group](float a) { group->alpha = a; };
            engine::Tweens::To<float>(get, set, 1, 0.2f, group);
            // The button fades in over 0.2 s and out again from 3 s to 3.2 s. Both tweens are tied
            // to the group, so one Kill(group), here or in HideSkipButton, removes the pair.
            engine::Tweens::To<float>(get, set, 0, 0.2f, group)->SetDelay(3);
        }
    }

    revealing = true;
    showedAllRewards = false;
    currentRewards = rewards;
    // No card shown yet: Advance adds one before it shows, so the first step lands on index 0.
    currentRewardIndex = -1;
    ResetAnimatedObjects();

    // The search starts at 3, so an empty list or one of null entries still plays the three-star
    // video. Rarities 3, 4 and 3 give 4.
    int best = 3;
    for (const auto& r : rewards)
        if (r) best = std::max(best, r->rarity);
    engine::VideoPlayer* video = nullptr;
    switch (best) {
        case 5:
            if (glowingLight) glowingLight->color = fiveStarGlowColor;
            video = FivestarVideo;
            if (AuraImage) AuraImage->sprite = GoldAura;
            if (LineImage) LineImage->sprite = GoldLine;
            break;
        case 4:
            if (glowingLight) glowingLight->color = fourStarGlowColor;
            video = FourstarVideo;
            if (AuraImage) AuraImage->sprite = PurpleAura;
            if (LineImage) LineImage->sprite = PurpleLine;
            break;
        case 3:
            if (glowingLight) glowingLight->color = threeStarGlowColor;
            video = ThreeStarVideo;
            if (AuraImage) AuraImage->sprite = BlueAura;
            if (LineImage) LineImage->sprite = BlueLine;
            break;
        // Reached by a rarity above 5. No cut-scene starts, so the first card waits for a tap or a
        // skip.
        default: engine::Log::Error("Invalid rarity: " + std::to_string(best)); break;
    }
    if (video) {
        // A cut-scene's full-screen target is made at its first play, not with the scene: most runs
        // reach the loading screen long before a pull, and many never see every rarity.
        if (video->Prepare() && video->targetTexture && video->targetTexture->valid())
            if (auto* picture = video->GetComponent<engine::RawImage>(); picture && !picture->texture) {
                picture->texture = video->targetTexture->GetTexture();
                picture->color = engine::Color::White();
            }
        // Rewound and cleared before the object is switched on, so that no picture from an earlier
        // play shows first.
        video->Stop();
        video->SetTime(0);
        CurrentVideoPlayer = video->gameObject;
        engine::Log::Info("ClearRenderTexture");
        video->ClearTarget();
        video->gameObject->SetActive(true);
        video->Play();
    }

    if (gachaContinueButton) {
        // Takes off the listener of the previous pull, or the one from ShowSingleReward that only
        // hides the card. Without this, one tap would run several listeners.
        gachaContinueButton->onClick.RemoveAllListeners();
        gachaContinueButton->onClick.AddListener([this] { ShowNext(); });
    }
}

void GachaAnimationHandler::OnVideoEnd(engine::VideoPlayer* video) {
    engine::Log::Info("OnVideoEnd");
    // phase() reads this active flag, so switching the object off is what ends Phase::CutScene.
    video->gameObject->SetActive(false);
    video->ClearTarget();
    // The end of a cut-scene is no tap: a reveal started just after the last one must still move on.
    Advance();
    if (AudioManager* audio = AudioManager::Instance) {
        audio->InitializeGachaMusic(SoundEvents::Instance ? SoundEvents::Instance->gachaTheme : engine::EventReference{"gachaTheme"});
        audio->SetGachaMusicParameter(GACHA_MUSIC_VOLUME, 1);
    }
}

// A tap within the cooldown is dropped, not queued.
void GachaAnimationHandler::ShowNext() {
    if (showNextElapsed < showNextCooldown) return;
    Advance();
}

// In a pull of one, the first call shows the card and the second returns to the banner page. In a
// pull of ten, calls 1 to 10 show indices 0 to 9, call 11 opens the summary and call 12 leaves.
void GachaAnimationHandler::Advance() {
    showNextElapsed = 0;
    GachaRewardUI* ui = RewardUI();
    if (ui) ui->gameObject->SetActive(true);
    const int count = static_cast<int>(currentRewards.size());
    if (count == 1 && currentRewardIndex >= 0) {
        BackToBannerPage();
        return;
    }
    if (count == 10) {
        if (showedAllRewards) {
            BackToBannerPage();
            return;
        }
        if (currentRewardIndex > 8) {
            // ShowAllRewards checks the cooldown itself, and the timer was set to 0 above. The
            // value 1 is over the default 0.6 and lets this call through.
            showNextElapsed = 1;
            ShowAllRewards();
            return;
        }
    }
    // Keeps the index within the list, also when the list is empty.
    if (currentRewardIndex + 1 >= count) return;
    ++currentRewardIndex;
    if (ui && currentRewards[static_cast<std::size_t>(currentRewardIndex)])
        ui->ShowSingleReward(*currentRewards[static_cast<std::size_t>(currentRewardIndex)]);
}

void GachaAnimationHandler::HideSkipButton() {
    if (!skipButton) return;
    if (engine::CanvasGroup* group = GroupOf(skipButton)) engine::Tweens::Kill(group);
    skipButton->gameObject->SetActive(false);
}

void GachaAnimationHandler::SkipButtonPressed() {
    if (skipButton) skipButton->gameObject->SetActive(false);
    if (CurrentVideoPlayer) CurrentVideoPlayer->SetActive(false);
    // The delayed start of the cut-scene music must not come after the skip.
    StopCoroutine(animationMusicStart);
    if (AudioManager::Instance) AudioManager::Instance->StopGachaAnimationMusic();
    for (engine::Timeline* director : {fourStarDirector, fiveStarDirector}) {
        if (!director) continue;
        // Rewound and then evaluated once, so that what the timeline drives takes its pose at time
        // 0 and does not stay where the skip caught it.
        director->SetTime(0);
        director->Stop();
        director->EvaluateNow();
    }
    ResetAnimatedObjects();
    // The cooldown guards double taps on the continue button; a skip always finishes the reveal, or
    // a pull started within 0.6 s of the last advance would hide its cut-scene and show nothing.
    if (currentRewards.size() == 10) {
        // Exactly the cooldown is enough, because ShowAllRewards turns away only smaller values.
        showNextElapsed = showNextCooldown;
        ShowAllRewards();
    } else {
        // For a single pull this shows the card if the cut-scene was still running; with the card
        // already up it returns to the banner page.
        Advance();
    }
}

void GachaAnimationHandler::ShowAllRewards() {
    HideSkipButton();
    if (showNextElapsed < showNextCooldown) return;
    showNextElapsed = 0;
    GachaRewardUI* ui = RewardUI();
    if (!ui) return;
    ui->gameObject->SetActive(true);
    ui->ShowAllRewards(currentRewards);
    // Set last, since the next Advance takes it as the sign to leave. A call that returned early
    // must not count as a summary shown.
    showedAllRewards = true;
}

void GachaAnimationHandler::BackToBannerPage() {
    HideSkipButton();
    revealing = false;
    if (GachaRewardUI* ui = RewardUI()) ui->Hide();
    if (BannerHandler::Instance) BannerHandler::Instance->ShowBanner();
    if (AudioManager* audio = AudioManager::Instance) {
        // Reverses the 0 from PlayGachaAnimation; the next line reverses the 1 from OnVideoEnd.
        audio->SetBackgroundMusicParameter(BACKGROUND_MUSIC_VOLUME, 1);
        audio->SetGachaMusicParameter(GACHA_MUSIC_VOLUME, 0);
    }
}

void GachaAnimationHandler::ShowSingleReward(const Item& reward) {
    GachaRewardUI* ui = RewardUI();
    if (gachaContinueButton) {
        // The hide-only listener stays on the button until the next pull puts ShowNext back.
        gachaContinueButton->onClick.RemoveAllListeners();
        engine::Handle<GachaRewardUI> target(ui);
        gachaContinueButton->onClick.AddListener([target] {
            if (target) target->Hide();
        });
    }
    if (!ui) return;
    ui->gameObject->SetActive(true);
    ui->ShowSingleReward(reward);
}

bool GachaAnimationHandler::FinishedShowingSingleReward() const { return currentRewards.size() == 1 && currentRewardIndex >= 0; }
bool GachaAnimationHandler::IsShowingRewardsSummary() const { return currentRewards.size() == 10 && showedAllRewards; }
// True from the tenth card on, and still true during the summary, because the index stays at 9.
bool GachaAnimationHandler::FinishedShowing10Rewards() const { return currentRewards.size() == 10 && currentRewardIndex > 8; }

// The order of the checks matters. Idle comes first because showedAllRewards stays true after a
// reveal has closed, and an active video comes before the card phases.
GachaAnimationHandler::Phase GachaAnimationHandler::phase() const {
    if (!revealing) return Phase::Idle;
    if (CurrentVideoPlayer && CurrentVideoPlayer->activeSelf()) return Phase::CutScene;
    if (showedAllRewards) return Phase::Summary;
    return Phase::Cards;
}
