#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "engine/os/StandInAdService.h"
#include "game/arcade/maze/PacmanGameManager.h"
#include "game/arcade/maze/PacmanLevelSelector.h"
#include "game/arcade/maze/PacmanVictoryPanel.h"
#include "game/core/MoneyManager.h"
#include "game/core/SceneLoader.h"
#include "tests/game/scenes/MainRoadDriver.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/TempDataDir.h"

// The shipped maze from the main scene and back: the game's payout and best score outlive it.
TEST(PacmanMainRoad, FromTheMainSceneIntoTheMazeAndBackWithTheJadeAndTheBestScore) {
    testsupport::HeadlessScreen screen;
    ASSERT_TRUE(screen.ok());
    testsupport::TempDataDir dir;
    engine::Settings::SetInt(engine::StandInAdService::FILL, 0);  // no ad to be had
    MainRoadDriver app;
    ASSERT_TRUE(app.WaitFor([&] { return app.BannerPageReady(); }));
    ASSERT_TRUE(app.Tap("AcceptToS"));
    const int jade = MoneyManager::Instance->stellarJade.amount;

    SceneLoader::Instance->LoadScene("Pacman");
    ASSERT_TRUE(app.WaitFor([] { return PacmanGameManager::Instance && engine::SceneManager::FindObjectOfType<PacmanLevelSelector>(); }, 5));
    PacmanGameManager* gm = PacmanGameManager::Instance;
    app.Wait(0.6f);  // the cover fades out
    ASSERT_TRUE(app.Tap("PlayButton"));
    engine::EventSystem::InjectKey(SDLK_LEFT);
    ASSERT_TRUE(app.WaitFor([&] { return gm->LifeOver(); }, 90)) << "the ghosts never caught the player";
    const int score = gm->currentScore;
    EXPECT_GT(score, 0);
    // No ad to offer: the game ends as soon as the death pause is over.
    ASSERT_TRUE(app.WaitFor([&] { return gm->victoryPanel->Interactive(); }, 5));
    EXPECT_EQ(gm->victoryPanel->victoryText->text, "Game Over");
    EXPECT_EQ(engine::Settings::GetInt("PacmanMap1_Highscore"), score);
    EXPECT_EQ(MoneyManager::Instance->stellarJade.amount, jade + score / 2);

    ASSERT_TRUE(app.Tap("ExitButton"));
    EXPECT_EQ(engine::Time::timeScale, 1);
    ASSERT_TRUE(app.WaitFor([] { return engine::SceneManager::FindObjectOfType<PacmanGameManager>() == nullptr; }, 3));
    ASSERT_TRUE(app.WaitFor([&] { return app.BannerPageReady(); }, 30)) << "back on the main scene's banner page";
    // The scene change saved the payout, and the reload read it back.
    EXPECT_EQ(MoneyManager::Instance->stellarJade.amount, jade + score / 2);
}
