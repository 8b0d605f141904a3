/*
 * Plays a short Suika visit that starts and ends in the main scene, then compares the save file
 * with the jade held before the visit. Real taps drive the drops and the way back, while the final
 * score is set by hand.
 */
#include <gtest/gtest.h>

#include "game/arcade/fruit/SuikaGameManager.h"
#include "game/arcade/fruit/ThrowFruitController.h"
#include "game/core/DataPersistenceManager.h"
#include "game/core/FileDataHandler.h"
#include "game/core/MoneyManager.h"
#include "game/core/SceneLoader.h"
#include "tests/game/scenes/MainRoadDriver.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/TempDataDir.h"

namespace {

using supabase::QuillFramework::Scripts::SaveLoadSystem::FileDataHandler;

// From the real main scene into the fruit box and back: the drops, the payout and the best score
// reach the file through the scene change's save.
TEST(SuikaFromMain, PlayedFromTheMainSceneThePayoutAndBestScoreAreSavedOnTheWayBack) {
    // Declared before the driver so that it is destroyed after it.
    testsupport::HeadlessScreen screen;
    ASSERT_TRUE(screen.ok());
    testsupport::TempDataDir dir;
    MainRoadDriver app;
    ASSERT_TRUE(app.WaitFor([&] { return app.BannerPageReady(); }));
    const int jade = MoneyManager::Instance->stellarJade.amount;
    SceneLoader::Instance->LoadScene("Suika");
    ASSERT_TRUE(app.WaitFor([] { return SuikaGameManager::Instance && ThrowFruitController::Instance && !SceneLoader::Instance->IsChangingScene(); }, 5));
    for (int i = 0; i < 3; ++i) {
        ThrowFruitController* hand = ThrowFruitController::Instance;
        // A drop clears canThrow until the hand is ready again, so each tap has to wait for it.
        ASSERT_TRUE(app.WaitFor([&] { return hand->canThrow; }, 4)) << "drop " << i;
        ASSERT_TRUE(app.Tap("DropButton"));
        EXPECT_FALSE(hand->canThrow) << "the tap dropped nothing";
    }
    // Replaces whatever the three drops scored, which makes both the payout and the best score
    // exactly 42.
    SuikaGameManager::Instance->currentScore = 42;
    SuikaGameManager::Instance->GameOver();
    app.Wait(3.2f);
    ASSERT_TRUE(app.Tap("BackButton"));
    ASSERT_TRUE(app.WaitFor([&] { return app.BannerPageReady(); }, 10));
    const GameData saved = FileDataHandler(dir.path(), SAVE_FILE_NAME).Load().value();
    EXPECT_EQ(saved.stellarJade, jade + 42);
    EXPECT_EQ(saved.suikaHighscores, std::vector<int>{42});
    EXPECT_TRUE(saved.HasObtainedItem("suika_skinpack_default"));
}

}  // namespace
