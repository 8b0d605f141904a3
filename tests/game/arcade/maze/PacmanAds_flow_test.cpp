#include <gtest/gtest.h>

#include "engine/core/MainThread.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "engine/os/StandInAdService.h"
#include "engine/os/StandInConsentService.h"
#include "game/ads/AdMobManager.h"
#include "game/ads/AdmobManagerZippyTwirler.h"
#include "game/core/AssetsManager.h"
#include "game/core/DataPersistenceManager.h"
#include "game/scenes/PlayModeScreens.h"
#include "tests/game/arcade/maze/MazeDriver.h"
#include "tests/support/SceneDriver.h"

using QuillFramework::GoogleAdmob::AdMobManager;

namespace {

constexpr const char* UNIT = AdmobManagerZippyTwirler::DOUBLE_JADES_UNIT;

// The small maze behind the app's own ad manager on the stand-in ad service: the long-lived services
// come from a bare "Gacha", and the maze is loaded from it as the selector does.
class MazeWithAds : public ::testing::Test {
protected:
    using DataPersistenceManager = supabase::QuillFramework::Scripts::SaveLoadSystem::DataPersistenceManager;

    void SetUp() override {
        engine::MainThread::Clear();
        AdMobManager::instance = nullptr;
        AdMobManager::isInitialized.reset();
        engine::Settings::SetInt(engine::StandInConsentService::LATENCY_MS, 0);
        engine::Settings::SetInt(engine::StandInAdService::INIT_LATENCY_MS, 50);
        engine::Settings::SetInt(engine::StandInAdService::LOAD_LATENCY_MS, 50);
        engine::Random::InitState(1234);
        assets.MakeInstance();
        assets.allAssetsLoaded = true;
        engine::SceneManager::ClearRegistry();
        engine::SceneManager::Register(SCENE_GACHA, [](engine::Scene& scene) {
            scene.CreateGameObject("DataPersistenceManager")->AddComponent<DataPersistenceManager>()->saveFileName = "gamedata.json";
            scene.CreateGameObject("MoneyManager")->AddComponent<MoneyManager>();
            PlayModeScreens::BuildAdManager(scene);
            PlayModeScreens::ConnectMinigameAds();
        });
        engine::SceneManager::Register(SCENE_SUIKA, [](engine::Scene&) {});
        engine::SceneManager::Register(SCENE_PACMAN, [](engine::Scene& scene) { PacmanScene::BuildWith(scene, SmallMazeContent()); });
        engine::SceneManager::Register(SCENE_BALATRO, [](engine::Scene&) {});
        engine::SceneManager::LoadSceneNow(0);
        d.Tick();
        engine::SceneManager::LoadScene(SCENE_PACMAN);
        ASSERT_TRUE(d.WaitFor([] { return PacmanGameManager::Instance != nullptr; }, 2));
        ASSERT_TRUE(d.WaitFor([] { return AdMobManager::instance && AdMobManager::instance->AdAvailable(UNIT); }, 5)) << "no maze ad loaded";
    }
    void TearDown() override {
        PacmanAds::service = {};
        AssetsManager::Instance = nullptr;
    }

    PacmanGameManager* gm() const { return PacmanGameManager::Instance; }
    engine::StandInAdOverlay* AdOnScreen() const { return engine::StandInAdService::Current()->Overlay(); }
    int Jade() const { return MoneyManager::Instance->stellarJade.amount; }

    // Play, keep going left into the ghosts, and wait for the death screen's offer.
    void DieAndSeeTheOffer() {
        ASSERT_TRUE(d.Tap("PlayButton"));
        engine::EventSystem::InjectKey(SDLK_LEFT);
        ASSERT_TRUE(d.WaitFor([&] { return gm()->LifeOver(); }, 20)) << "the player never met a ghost";
        ASSERT_TRUE(d.WaitFor([&] { return gm()->deathScreen->Shown(); }, 2));
        d.Wait(0.6f);  // the fade
    }
    // Out of time on the death screen: the result panel says "Game Over".
    void RunOutTheCountdown() {
        ASSERT_TRUE(d.WaitFor([&] { return gm()->gameOver; }, 11));
        ASSERT_TRUE(d.WaitFor([&] { return gm()->victoryPanel->Interactive(); }, 2));
        EXPECT_EQ(gm()->victoryPanel->victoryText->text, "Game Over");
    }
    // The loaded maze ad can no longer be shown, and no other will load.
    static void UseUpTheAd() {
        engine::Settings::SetInt(engine::StandInAdService::FILL, 0);
        for (auto& unit : AdMobManager::instance->rewardedAdUnits)
            if (unit.adUnitName == UNIT && unit.rewardedAd) unit.rewardedAd->Destroy();
    }

    testsupport::TempDataDir dir;
    AssetsManager assets;
    testsupport::SceneDriver d;
};

// The respawn ad pays when its countdown ends, but the player closes it later: the game waits for the close.
class PaidRespawnClosedLater : public MazeWithAds, public ::testing::WithParamInterface<float> {};

TEST_P(PaidRespawnClosedLater, TheRespawnedPlayerIsWhereItWasAndTheRunGoesOn) {
    DieAndSeeTheOffer();
    const int score = gm()->currentScore;
    const std::size_t pellets = gm()->pellets.size();
    ASSERT_TRUE(d.Tap("WatchAdsButton"));
    ASSERT_TRUE(AdOnScreen());
    ASSERT_TRUE(d.WaitFor([&] { return !gm()->watchedAds; }, 6)) << "the ad never paid";
    ASSERT_TRUE(AdOnScreen()) << "the reward comes before the close";

    bool ranUnderTheAd = false;
    for (int i = 0, n = static_cast<int>(GetParam() / testsupport::SceneDriver::DT + 0.5f); i < n; ++i) {
        d.Tick();
        ranUnderTheAd = ranUnderTheAd || engine::Time::timeScale != 0 || !gm()->LifeOver();
    }
    EXPECT_FALSE(ranUnderTheAd) << "the game played on under the ad";
    EXPECT_FALSE(gm()->gameOver);
    ASSERT_TRUE(d.Tap(engine::StandInAdOverlay::CLOSE_BUTTON_NAME));
    ASSERT_FALSE(AdOnScreen());

    ASSERT_TRUE(d.WaitFor([&] { return !gm()->LifeOver(); }, 3)) << "no respawn after the close";
    EXPECT_EQ(engine::Time::timeScale, 1);
    ASSERT_TRUE(gm()->player);
    EXPECT_EQ(gm()->player->currentNode->GridPosition(), (engine::Vector2Int{5, 1})) << "on its start cell";
    EXPECT_EQ(gm()->currentScore, score);
    EXPECT_EQ(gm()->pellets.size(), pellets);
    d.Wait(0.5f);
    EXPECT_FALSE(gm()->LifeOver()) << "the run goes on";
    EXPECT_FALSE(gm()->gameOver);
}

INSTANTIATE_TEST_SUITE_P(Maze, PaidRespawnClosedLater, ::testing::Values(0.5f, 5.0f, 30.0f));

// A maze ad that cannot be shown, at each place the game offers one, and for each way a show fails.
struct FailedShow {
    const char* name;
    bool atResultPanel;  // else at the death screen
    bool serviceFails;   // the ad service reports the failure; else no ad is left to show at the press
};

class AFailedShow : public MazeWithAds, public ::testing::WithParamInterface<FailedShow> {};

TEST_P(AFailedShow, NeverLeavesTheRunWithoutAWayOn) {
    const FailedShow& c = GetParam();
    DieAndSeeTheOffer();
    if (c.atResultPanel) RunOutTheCountdown();
    const int jade = Jade();
    if (c.serviceFails)
        engine::Settings::SetInt(engine::StandInAdService::FAIL_SHOWS, 1);
    else
        UseUpTheAd();
    if (c.atResultPanel && !c.serviceFails)
        gm()->WatchAds();  // the panel hides its button a frame later: a press in that frame
    else
        ASSERT_TRUE(d.Tap(c.atResultPanel ? "AdsButton" : "WatchAdsButton"));
    d.Wait(0.2f);
    EXPECT_FALSE(AdOnScreen());
    EXPECT_FALSE(gm()->watchedAds);
    if (c.atResultPanel) {
        EXPECT_TRUE(gm()->victoryPanel->Interactive());
        EXPECT_FALSE(gm()->deathScreen->Shown());
        if (c.serviceFails) {
            EXPECT_TRUE(d.WaitFor([&] { return gm()->victoryPanel->adsButton->activeSelf(); }, 2)) << "the offer comes back with the next ad";
        }
        EXPECT_EQ(Jade(), jade) << "nothing paid for an ad not seen";
        return;
    }
    // Back to the death screen's choices, told why.
    EXPECT_TRUE(gm()->deathScreen->Shown());
    EXPECT_TRUE(gm()->deathScreen->canvasGroup->interactable);
    EXPECT_EQ(gm()->deathScreen->noticeText->text, PacmanDeathScreen::AD_FAILED_TEXT);
    EXPECT_EQ(gm()->deathScreen->countdownText->text.rfind("Watch a video to respawn\n", 0), 0u);
    EXPECT_FALSE(gm()->gameOver);
    RunOutTheCountdown();
    EXPECT_EQ(Jade(), jade + gm()->GetJadeRewardAmount()) << "the run is paid once it ends";
}

INSTANTIATE_TEST_SUITE_P(Maze, AFailedShow,
                         ::testing::Values(FailedShow{"DeathScreenServiceFails", false, true}, FailedShow{"DeathScreenNoAdLeft", false, false},
                                           FailedShow{"ResultPanelServiceFails", true, true}, FailedShow{"ResultPanelNoAdLeft", true, false}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(MazeWithAds, ASecondPressWhileTheAdIsUpIsNotAFailedShow) {
    DieAndSeeTheOffer();
    gm()->WatchAds();
    gm()->WatchAds();  // a second tap in the same frame, before the screen hides
    d.Tick();
    ASSERT_TRUE(AdOnScreen());
    EXPECT_TRUE(gm()->AdOnScreen());
    EXPECT_TRUE(gm()->watchedAds);
    EXPECT_FALSE(gm()->deathScreen->Shown());
    EXPECT_EQ(gm()->deathScreen->noticeText->text, "");
}

TEST_F(MazeWithAds, AfterAFailedShowTheNextAdStillRespawns) {
    DieAndSeeTheOffer();
    engine::Settings::SetInt(engine::StandInAdService::FAIL_SHOWS, 1);
    ASSERT_TRUE(d.Tap("WatchAdsButton"));
    ASSERT_TRUE(d.WaitFor([&] { return gm()->deathScreen->Shown(); }, 1));
    ASSERT_TRUE(d.WaitFor([] { return AdMobManager::instance->AdAvailable(UNIT); }, 2)) << "the unit is loaded again";
    ASSERT_TRUE(d.Tap("WatchAdsButton"));
    ASSERT_TRUE(AdOnScreen());
    ASSERT_TRUE(d.WaitFor([&] { return !gm()->watchedAds; }, 6));
    ASSERT_TRUE(d.Tap(engine::StandInAdOverlay::CLOSE_BUTTON_NAME));
    ASSERT_TRUE(d.WaitFor([&] { return !gm()->LifeOver(); }, 3));
    EXPECT_TRUE(gm()->player);
    EXPECT_FALSE(gm()->gameOver);
}

}  // namespace
