/*
 * Drives the loading overlay and the scene loader frame by frame, in a small scene built by hand,
 * with the catalogue's progress set by the test. The fixture registers two scenes, loads the first
 * and ticks once; after that each test changes progress or asks for a scene and steps time with
 * Wait. Results are read from the overlay's objects, the captured log and the voices of a silent
 * audio backend. The services are reached through static instances, so the scenes are unloaded
 * after each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/AssetsManager.h"
#include "game/core/AudioManager.h"
#include "game/core/DataPersistenceManager.h"
#include "game/core/SoundEvents.h"
#include "game/core/ui/PanelSwitcher.h"
#include "game/warp/ui/LoadingScene.h"
#include "game/core/SceneLoader.h"
#include "game/core/ui/UiBuilder.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDataDir.h"

using supabase::QuillFramework::Scripts::SaveLoadSystem::DataPersistenceManager;

namespace {
// One frame at 60 per second; the waits below are whole numbers of these frames.
constexpr float DT = 1.0f / 60.0f;

// The counter is rounded first, and the number of dots is one less than the result. Ties go to the
// even number: 2.5 rounds to 2 and gives one dot, while 3.5 rounds to 4 and gives three. Rounding
// halves upwards would give two dots for 2.5 and fail here.
TEST(LoadingText, DotsFollowTheRoundedCounter) {
    const struct {
        float counter;
        const char* dots;
    } cases[] = {{0, ""}, {1.4f, ""}, {1.5f, " . "}, {2.4f, " . "}, {2.5f, " . "}, {2.6f, " . . "}, {3.5f, " . . . "}, {3.9f, " . . . "}};
    for (const auto& c : cases) EXPECT_EQ(LoadingScene::Dots(c.counter), c.dots) << c.counter;
    EXPECT_EQ(LoadingScene::ProgressText(0.4567f), "45.67%");
    EXPECT_EQ(LoadingScene::ProgressText(1), "100.00%");
}

// A main scene with the long-lived services, a stand-in catalogue whose progress the test sets, the
// panel switcher's blocker and the overlay; a second scene to leave to.
class LoadingOverlay : public ::testing::Test {
protected:
    void SetUp() override {
        auto b = std::make_unique<engine::NullAudioBackend>();
        // The raw pointer is taken before the move, because the audio engine owns the backend from
        // then on and the tests still need to ask it what is playing.
        backend = b.get();
        engine::AudioEngine::Current().UseBackend(std::move(b));
        engine::SceneManager::ClearRegistry();
        // This scene is registered first because LoadSceneNow(0) below loads by index. The builder
        // runs again whenever the scene is loaded, which is how a return from "Suika" gets a new
        // overlay.
        engine::SceneManager::Register("Gacha", [](engine::Scene& s) {
            s.CreateGameObject("DataPersistenceManager")->AddComponent<DataPersistenceManager>();
            auto* assets = s.CreateGameObject("AssetsManager")->AddComponent<AssetsManager>();
            // No content exists at this path, so no real load can move the progress that the test
            // sets.
            assets->contentRoot = "/nonexistent-content";
            assets->decodeImages = false;
            s.CreateGameObject("SoundEvents")->AddComponent<SoundEvents>();
            s.CreateGameObject("AudioManager")->AddComponent<AudioManager>();
            engine::GameObject* loader = UiBuilder::Canvas(s, "SceneLoader", 100);
            UiBuilder::FillPanel(loader, "BlackCover", engine::Color(0, 0, 0, 0))->raycastTarget = false;
            loader->AddComponent<SceneLoader>();
            engine::GameObject* blocker = UiBuilder::Canvas(s, "UIBlocker", 50);
            auto* switcher = blocker->AddComponent<PanelSwitcher>();
            switcher->uiBlocker = UiBuilder::FillPanel(blocker, "Blocker", engine::Color::Black())->gameObject->AddComponent<engine::CanvasGroup>();
            switcher->uiBlocker->alpha = 0;
            engine::GameObject* banner = UiBuilder::Canvas(s, "WarpScreen", 0);
            banner->SetActive(false);
            engine::GameObject* panel = UiBuilder::Canvas(s, "LoadingCanvas", 40);
            auto* overlay = s.CreateGameObject("LoadingScene")->AddComponent<LoadingScene>();
            overlay->loadingPanel = panel;
            overlay->BannerCanvas = banner;
            overlay->progressBar = UiBuilder::Panel(panel, "Bar", {0, 0, 100, 10}, engine::Color::White());
            overlay->loadingText = UiBuilder::Label(panel, "Text", {0, 20, 400, 30}, "", 20);
            overlay->loadingProgressText = UiBuilder::Label(panel, "Progress", {0, 60, 400, 30}, "", 20);
        });
        engine::SceneManager::Register("Suika", [](engine::Scene&) {});
        engine::SceneManager::LoadSceneNow(0);
        runtime.Tick(DT);
        // Comes after the first tick so that it overwrites whatever the failed start of the
        // catalogue left in the flags, including loadFailed.
        Catalogue(0);
    }
    void TearDown() override { engine::SceneManager::UnloadAll(); }

    // The catalogue's loads are stand-ins: the test decides the progress.
    void Catalogue(float progress) {
        AssetsManager::Instance->allAssetsLoaded = true;
        AssetsManager::Instance->loadFailed = false;
        AssetsManager::Instance->loadingProgress = progress;
    }
    // Adding 0.5 before the cast rounds to the nearest frame, so a quotient just under a whole
    // number doesn't lose one: 0.45 s is 27 frames and 0.1 s is 6.
    void Wait(float seconds) {
        for (int i = 0, n = static_cast<int>(seconds / DT + 0.5f); i < n; ++i) runtime.Tick(DT);
    }
    LoadingScene* Overlay() const { return LoadingScene::instance.Get(); }
    bool BackgroundMusicPlays() const {
        const auto voices = backend->PlayingVoices();
        return std::any_of(voices.begin(), voices.end(), [](const auto& v) { return v.clip.find("backgroundTheme") != std::string::npos; });
    }
    int hides = 0;
    // Subscribes to the overlay that exists now; an overlay built by a later scene load would not
    // be counted.
    void CountHides() {
        Overlay()->OnLoadingScreenHide.Subscribe([this] { ++hides; });
    }

    testsupport::TempDataDir dir;
    engine::Runtime runtime;
    engine::NullAudioBackend* backend = nullptr;
};

TEST_F(LoadingOverlay, TheIntroWaitsForExactlyFullProgressThenOpensTheWarpScreenWithMusic) {
    testsupport::LogCapture log;
    CountHides();
    // Close to full but not equal to 1: a whole second at this value must leave the waiting text
    // up, so the hide can't depend on a rounded progress.
    Catalogue(0.9999f);
    Wait(1);
    EXPECT_FALSE(log.Contains("hide loading screen"));
    EXPECT_NE(Overlay()->loadingText->text.find("Loading, this might take a moment"), std::string::npos);
    Catalogue(1);
    runtime.Tick(DT);
    EXPECT_EQ(log.Count("hide loading screen"), 1);
    EXPECT_TRUE(AssetsManager::Instance->hideLoadingScreen);
    EXPECT_EQ(Overlay()->loadingText->text, "");
    EXPECT_EQ(Overlay()->loadingProgressText->text, "100.00%");
    Wait(6);
    // Progress stays at 1 for all six seconds, so a hide that restarted on each frame would show
    // up as a higher count.
    EXPECT_EQ(log.Count("hide loading screen"), 1);
    EXPECT_TRUE(Overlay()->BannerCanvas->activeSelf());
    EXPECT_FALSE(Overlay()->loadingPanel->activeSelf());
    // One intro raises the hide event twice, although the log line appears once. Subscribers
    // therefore have to cope with a repeated call.
    EXPECT_EQ(hides, 2);
    EXPECT_TRUE(BackgroundMusicPlays());
}

TEST_F(LoadingOverlay, TestingOverlayNeverHides) {
    Overlay()->IsTesting = true;
    Catalogue(1);
    Wait(1);
    EXPECT_FALSE(AssetsManager::Instance->hideLoadingScreen);
}

TEST_F(LoadingOverlay, BackFromAMinigameTheMainSceneOpensWithoutTheIntroAndWithMusic) {
    testsupport::LogCapture log;
    Catalogue(1);
    Wait(6);
    LoadingScene* first = Overlay();
    SceneLoader::Instance->LoadScene("Suika");
    Wait(1.5f);
    EXPECT_FALSE(BackgroundMusicPlays());
    SceneLoader::Instance->LoadScene("Gacha");
    Wait(1.5f);
    ASSERT_NE(Overlay(), nullptr);
    EXPECT_NE(Overlay(), first);
    // The log covers both visits to the main scene, so a count of 1 means the second arrival
    // opened the warp screen without running the intro again.
    EXPECT_EQ(log.Count("hide loading screen"), 1);
    EXPECT_TRUE(Overlay()->BannerCanvas->activeSelf());
    EXPECT_FALSE(Overlay()->loadingPanel->activeSelf());
    EXPECT_TRUE(BackgroundMusicPlays());
}

TEST_F(LoadingOverlay, ASignOutReplaysTheIntroOnlyAfterASignInThisRun) {
    testsupport::LogCapture log;
    Catalogue(1);
    Wait(6);
    // No sign-in has happened yet, so this call must change nothing and the count stays at 1.
    Overlay()->OpenLoadingScene();
    Wait(6);
    EXPECT_EQ(log.Count("hide loading screen"), 1);
    Overlay()->SetIsSignedOut();
    EXPECT_TRUE(log.Contains("signin"));
    Overlay()->OpenLoadingScene();
    // Checked before the next tick on purpose. Progress is still 1, so the replayed intro can set
    // this flag again as soon as a frame runs.
    EXPECT_FALSE(AssetsManager::Instance->hideLoadingScreen);
    Wait(6);
    EXPECT_EQ(log.Count("hide loading screen"), 2);
    // The replay uses up the sign-in mark, so a further replay needs a new one.
    EXPECT_FALSE(Overlay()->IsLoginIngame);
    EXPECT_TRUE(Overlay()->BannerCanvas->activeSelf());
}

TEST_F(LoadingOverlay, ASceneChangeSavesOnceWhenTheCoverIsOpaqueAndIgnoresASecondCall) {
    testsupport::LogCapture log;
    // This pointer is used again after "Suika" has loaded, so the test relies on the loader and
    // its cover surviving the scene change.
    SceneLoader* loader = SceneLoader::Instance;
    loader->LoadScene("Suika");
    loader->LoadScene("Gacha");
    EXPECT_TRUE(log.Contains("A scene change is already under way; the load of scene \"Gacha\" is ignored"));
    // Impossible starting values, so a load event that never arrives can't pass for zero saves or
    // a clear cover.
    int savesAtLoad = -1;
    float coverAtLoad = -1;
    // The values are sampled inside the load event because the cover starts to clear afterwards;
    // reading it once Wait has returned would miss the moment that matters.
    engine::Subscription atLoad(engine::SceneManager::sceneLoaded, [&](engine::Scene&, engine::LoadSceneMode) {
        savesAtLoad = log.Count("Saving game data to local file");
        coverAtLoad = loader->blackCover->color.a;
    });
    // The change falls near half a second. Frame 27 (0.45 s) must still be before it, with no save
    // and the cover already blocking taps; frame 33 (0.55 s) must be after it.
    Wait(0.45f);
    EXPECT_EQ(log.Count("Saving game data to local file"), 0);
    EXPECT_TRUE(loader->blackCover->raycastTarget);
    Wait(0.1f);
    EXPECT_EQ(savesAtLoad, 1);
    EXPECT_FLOAT_EQ(coverAtLoad, 1);
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->name, "Suika");
    EXPECT_FALSE(loader->blackCover->raycastTarget);
    EXPECT_FALSE(loader->IsChangingScene());
    Wait(1);
    // The extra second shows that the call for "Gacha" was dropped and not queued: there is no
    // second save and the active scene stays "Suika".
    EXPECT_EQ(log.Count("Saving game data to local file"), 1);
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->name, "Suika");
    EXPECT_FLOAT_EQ(loader->blackCover->color.a, 0);
}

TEST_F(LoadingOverlay, AnUnknownSceneIsRefusedWithoutAFade) {
    testsupport::LogCapture log;
    SceneLoader::Instance->LoadScene("Nowhere");
    EXPECT_TRUE(log.Contains("Cannot load scene \"Nowhere\": it is not registered"));
    // No tick has run since the call, so the refusal has to happen inside LoadScene itself.
    EXPECT_FALSE(SceneLoader::Instance->IsChangingScene());
}
}  // namespace
