/*
 * Steps the train overlay through its loading text, its timed hide and the start of the music,
 * using a silent audio backend and a fixed frame time. Each test calls Build to make the scene,
 * then Progress to stand in for the catalogue, and Wait to reach the next point in time. Build
 * must come first, since it sets the pointers and creates the services that the other helpers use.
 * Tests that need several scenes unload the old one before building again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/AssetsManager.h"
#include "game/core/AudioManager.h"
#include "game/core/SoundEvents.h"
#include "game/core/ui/PanelSwitcher.h"
#include "game/warp/ui/LoadingScene.h"
#include "game/warp/ui/LoadingScreen.h"
#include "game/core/ui/UiBuilder.h"

namespace {
constexpr float DT = 1.0f / 60.0f;
// Ends in a space, and each dots text starts with one, so the full line has two spaces before the
// first dot.
const std::string LOADING = "Loading, this might take a moment ";

// A scene with the catalogue service (its loads fail, so the test decides the progress), the audio
// services, the panel switcher's blocker and the train overlay.
class TrainOverlay : public ::testing::Test {
protected:
    void TearDown() override { engine::SceneManager::UnloadAll(); }

    // The argument decides whether the catalogue counts as complete before the overlay starts,
    // which selects between the two music timings. It has to be fixed here because the tick at the
    // end already starts the scene.
    void Build(bool catalogueLoadedAtStart) {
        auto b = std::make_unique<engine::NullAudioBackend>();
        backend = b.get();
        engine::AudioEngine::Current().UseBackend(std::move(b));
        engine::SceneManager::ClearRegistry();
        // The builder captures the fixture and writes to its screen member, so that pointer
        // belongs to the scene loaded last and is stale once the scenes are unloaded.
        engine::SceneManager::Register("Gacha", [this, catalogueLoadedAtStart](engine::Scene& s) {
            auto* assets = s.CreateGameObject("AssetsManager")->AddComponent<AssetsManager>();
            assets->contentRoot = "/nonexistent-content";
            assets->decodeImages = false;
            assets->allAssetsLoaded = catalogueLoadedAtStart;
            s.CreateGameObject("SoundEvents")->AddComponent<SoundEvents>();
            s.CreateGameObject("AudioManager")->AddComponent<AudioManager>();
            engine::GameObject* blocker = UiBuilder::Canvas(s, "UIBlocker", 50);
            auto* switcher = blocker->AddComponent<PanelSwitcher>();
            switcher->uiBlocker = UiBuilder::FillPanel(blocker, "Blocker", engine::Color::Black())->gameObject->AddComponent<engine::CanvasGroup>();
            switcher->uiBlocker->alpha = 0;
            engine::GameObject* panel = UiBuilder::Canvas(s, "TrainCanvas", 40);
            screen = s.CreateGameObject("LoadingScreen")->AddComponent<LoadingScreen>();
            screen->loadingPanel = panel;
            screen->progressBar = UiBuilder::Panel(panel, "Bar", {0, 0, 100, 10}, engine::Color::White());
            screen->loadingText = UiBuilder::Label(panel, "Text", {0, 20, 400, 30}, "", 20);
            screen->loadingProgressText = UiBuilder::Label(panel, "Progress", {0, 60, 400, 30}, "", 20);
            screen->trainAnimator = s.CreateGameObject("Train")->AddComponent<engine::Animator>();
            screen->OnLoadingScreenHide.Subscribe([this] { ++hides; });
        });
        engine::SceneManager::LoadSceneNow(0);
        runtime.Tick(DT);
    }
    void Progress(float progress) {
        AssetsManager::Instance->allAssetsLoaded = true;
        AssetsManager::Instance->loadingProgress = progress;
    }
    void Wait(float seconds) {
        for (int i = 0, n = static_cast<int>(seconds / DT + 0.5f); i < n; ++i) runtime.Tick(DT);
    }
    bool MusicPlays() const {
        const auto voices = backend->PlayingVoices();
        return std::any_of(voices.begin(), voices.end(), [](const auto& v) { return v.clip.find("backgroundTheme") != std::string::npos; });
    }
    // 0 means the blocker is clear and 1 means it covers the screen.
    float BlockerAlpha() const { return PanelSwitcher::Instance->uiBlocker->alpha; }
    bool BarShown() const { return screen->progressBar->gameObject->activeSelf(); }
    bool TrainLeaves() const { return screen->trainAnimator->IsTriggerSet("Move"); }

    engine::Runtime runtime;
    engine::NullAudioBackend* backend = nullptr;
    LoadingScreen* screen = nullptr;
    int hides = 0;
};

TEST_F(TrainOverlay, ShowsTheProgressAndCyclesTheDotsEveryTwoSeconds) {
    Build(false);
    Progress(0.4567f);
    runtime.Tick(DT);
    EXPECT_FLOAT_EQ(screen->progressBar->fillAmount, 0.4567f);
    EXPECT_EQ(screen->loadingProgressText->text, "45.67%");

    // The texts the loading line goes through over two cycles, each change recorded once.
    std::vector<std::string> seen;
    for (int i = 0; i < static_cast<int>(4 / DT); ++i) {
        runtime.Tick(DT);
        // Storing a text only when it differs from the last one turns some 240 frames into a short
        // list of steps, so the check doesn't depend on how many frames each step lasts.
        if (seen.empty() || seen.back() != screen->loadingText->text) seen.push_back(screen->loadingText->text);
    }
    const std::vector<std::string> cycle = {LOADING, LOADING + " . ", LOADING + " . . ", LOADING + " . . . "};
    // Four seconds hold two cycles of four texts, hence at least eight entries.
    ASSERT_GE(seen.size(), 8u);
    // The first frames may fall anywhere in a cycle: line the record up on the cycle's empty start.
    auto start = std::find(seen.begin(), seen.end(), LOADING);
    ASSERT_NE(start, seen.end());
    // Once lined up on the empty start, entry i must equal cycle[i % 4]: entry 5, for example, is
    // the one-dot text again. Both a skipped and a swapped step would fail.
    for (std::size_t i = 0; start + static_cast<long>(i) != seen.end(); ++i) EXPECT_EQ(*(start + static_cast<long>(i)), cycle[i % 4]) << i;
    EXPECT_FALSE(screen->hidingStarted());
}

// Whether the hide starts: only at exactly full progress, and not when another overlay already hides.
TEST_F(TrainOverlay, StartsHidingOnlyAtExactlyFullProgressAndOnlyOncePerRun) {
    // The middle case has full progress but finds the shared flag already set, so this overlay
    // must leave its panel up and raise no event.
    const struct {
        float progress;
        bool hiddenElsewhere;
        bool starts;
    } cases[] = {{0.9999f, false, false}, {1, true, false}, {1, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.progress << " hidden elsewhere " << c.hiddenElsewhere);
        // The fixture lives through all the cases, so the count has to be cleared by hand.
        hides = 0;
        Build(false);
        // Set before the progress and before any further tick, so the overlay never sees full
        // progress with the wrong flag.
        AssetsManager::Instance->hideLoadingScreen = c.hiddenElsewhere;
        Progress(c.progress);
        // Longer than the whole hide, which takes the panel away about 3 s after it begins; a
        // shorter wait could check the panel too early.
        Wait(5);
        EXPECT_EQ(screen->hidingStarted(), c.starts);
        // In the second case the flag is true because the test set it, so it says nothing about
        // this overlay; hidingStarted tells the two apart.
        EXPECT_EQ(AssetsManager::Instance->hideLoadingScreen, c.starts || c.hiddenElsewhere);
        EXPECT_EQ(screen->loadingPanel->activeSelf(), !c.starts);
        EXPECT_EQ(hides, c.starts ? 1 : 0);
        engine::SceneManager::UnloadAll();
    }
}

TEST_F(TrainOverlay, HidesStepByStepTrainThenBlockerThenPanel) {
    Build(false);
    Progress(1);
    runtime.Tick(DT);  // T: the hide starts and both flags are set
    EXPECT_TRUE(screen->hidingStarted());
    EXPECT_TRUE(AssetsManager::Instance->hideLoadingScreen);
    EXPECT_EQ(screen->loadingText->text, "");
    EXPECT_EQ(screen->loadingProgressText->text, "100.00%");

    // The checks sit about three frames either side of each expected change, so a small drift in
    // the frame count doesn't matter. Here the bar is due to go at 0.5 s, and is looked at on 0.45
    // and 0.55.
    Wait(0.45f);  // T + 0.45
    EXPECT_TRUE(BarShown());
    Wait(0.1f);  // T + 0.55
    EXPECT_FALSE(BarShown());
    EXPECT_FALSE(TrainLeaves());
    Wait(0.5f);  // T + 1.05
    EXPECT_TRUE(TrainLeaves());
    Wait(1.4f);  // T + 2.45: the blocker waits 1.5 s after the train
    EXPECT_FLOAT_EQ(BlockerAlpha(), 0);
    Wait(0.3f);  // T + 2.75: fading in
    // The fade runs from about 2.5 s to 3.0 s, so at 2.75 s the alpha is near the middle. The wide
    // bounds accept a fade that isn't exactly linear.
    EXPECT_GT(BlockerAlpha(), 0.2f);
    EXPECT_LT(BlockerAlpha(), 0.8f);
    EXPECT_TRUE(screen->loadingPanel->activeSelf());
    EXPECT_EQ(hides, 0);
    Wait(0.3f);  // T + 3.05: opaque reached, fading out, panel gone
    // The panel goes when the blocker is opaque, which hides the switch from the player. The alpha
    // is still above 0.5 here because the fade out has only just begun.
    EXPECT_FALSE(screen->loadingPanel->activeSelf());
    EXPECT_EQ(hides, 1);
    EXPECT_GT(BlockerAlpha(), 0.5f);
    Wait(0.6f);  // T + 3.65
    EXPECT_FLOAT_EQ(BlockerAlpha(), 0);
    Wait(3);
    // Three more seconds at full progress must not start the hide or raise its event again.
    EXPECT_EQ(hides, 1);
}

// The music starts at once when the catalogue is complete before the overlay starts, else 3 s after the hide begins.
TEST_F(TrainOverlay, StartsTheBackgroundMusicAtOnceOrThreeSecondsAfterTheHideBegins) {
    // Build has run a single tick, so the music must start on the overlay's first frame in this
    // case.
    Build(true);
    EXPECT_TRUE(MusicPlays());
    engine::SceneManager::UnloadAll();

    Build(false);
    // With the catalogue incomplete, time alone must not start the music.
    Wait(2);
    EXPECT_FALSE(MusicPlays());
    Progress(1);
    runtime.Tick(DT);
    // The tick above begins the hide, so this looks at 2.9 s and the next check at 3.1 s, either
    // side of the three-second delay.
    Wait(2.9f);
    EXPECT_FALSE(MusicPlays());
    Wait(0.2f);
    EXPECT_TRUE(MusicPlays());
}
}  // namespace
