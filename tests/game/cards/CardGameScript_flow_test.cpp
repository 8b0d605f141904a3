#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Files.h"
#include "game/scenes/App.h"
#include "tests/support/TempDataDir.h"

// The app from a fresh data folder, played by a script of taps: the terms, the play-mode panel and the
// card game for one ticket; there a discard and four one-card hands that cannot reach the first blind,
// the lose panel's Exit, and the main scene's play-mode panel again.
TEST(CardGameScript, EntersTheCardGameDiscardsPlaysLosesAndReturns) {
    testsupport::TempDataDir dir;
    App app({.headless = true, .dataDir = dir.path(), .scriptPath = std::string(GACHA_SOURCE_DIR) + "/tests/game/cards/scripts/card_game_round.txt"});
    ASSERT_EQ(app.Run(), 0) << "every tap of the script found its target";

    const auto log = engine::Files::ReadText(dir.File("player.log"));
    ASSERT_TRUE(log.has_value());
    const auto lose = log->find("] lose\n");
    EXPECT_NE(log->find("Drawn 1 card(s) to player hand."), std::string::npos) << "the discard drew its replacement";
    EXPECT_NE(lose, std::string::npos) << "four hands under the requirement lose the round";
    const auto save = engine::Files::ReadText(dir.File("gamedata.json"));
    ASSERT_TRUE(save.has_value());
    EXPECT_EQ(nlohmann::json::parse(*save).value("miniGameTicket", -1), 4) << "one ticket to enter, none back on the way out";
}
