#include <gtest/gtest.h>

#include "engine/core/Files.h"
#include "engine/ui/ScriptRunner.h"
#include "tests/game/cards/BalatroDriver.h"
#include "tests/support/TempDataDir.h"

// The card game played by a script of taps from a fresh data folder: a discard, four one-card hands
// that cannot reach the first blind, the lose panel's Exit, and the main scene again.
TEST(CardGameScript, ADiscardAndFourHandsByTapsThenTheWayBackToTheMainScene) {
    testsupport::TempDataDir dir;
    BalatroDriver app;
    std::string why;
    auto script = engine::ScriptRunner::Load(std::string(GACHA_SOURCE_DIR) + "/tests/game/cards/scripts/card_game_round.txt", why);
    ASSERT_TRUE(script) << why;
    bool lost = false;
    int discards = -1;
    for (int frame = 0; frame < 60 * 60; ++frame) {
        const auto status = script->BeginFrame(app.runtime, BalatroDriver::DT);
        ASSERT_NE(status, engine::ScriptRunner::Status::Failed) << "line " << script->currentLine();
        if (status == engine::ScriptRunner::Status::Finished) break;
        if (BalatroSceneController::Instance) {
            lost = lost || BalatroSceneController::Instance->table->game().loseShown;
            discards = BalatroSceneController::Instance->table->game().playerDiscard;
        }
        app.Tick();
    }
    EXPECT_TRUE(lost);
    EXPECT_EQ(discards, 3);
    EXPECT_EQ(BalatroSceneController::Instance, nullptr);
    EXPECT_TRUE(app.WaitFor([] { return engine::SceneManager::FindObjectOfType<BannerListView>() != nullptr; }));
}
