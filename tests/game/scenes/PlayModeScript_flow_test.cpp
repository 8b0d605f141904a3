#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Files.h"
#include "engine/core/Settings.h"
#include "engine/os/StandInConsentService.h"
#include "game/scenes/App.h"
#include "tests/support/TempDataDir.h"

// A scripted run of the app, as a tester would write one: a first start that asks for ad consent
// (scripted through the settings), then the terms, the play-mode panel and a game for one ticket.
TEST(PlayModeScript, AScriptAnswersTheConsentFormAndTapsIntoAGame) {
    testsupport::TempDataDir dir;
    engine::Settings::SetInt(engine::StandInConsentService::REQUIRED, 1);
    const std::string script = dir.File("run.txt");
    ASSERT_TRUE(engine::Files::WriteAtomic(script,
                                           "wait 9\ntap Consent\nwait 0.5\ntap AcceptToS\ntap OpenPlayMode\nwait 0.5\n"
                                           "tap SuikaButton\ntap PlayButton\nwait 2\nquit\n"));
    App app({.headless = true, .dataDir = dir.path(), .scriptPath = script});
    ASSERT_EQ(app.Run(), 0);

    const auto log = engine::Files::ReadText(dir.File("player.log"));
    ASSERT_TRUE(log.has_value());
    EXPECT_NE(log->find("Initializing google mobile ads"), std::string::npos) << "consent given, the ads start";
    const auto save = engine::Files::ReadText(dir.File("gamedata.json"));
    ASSERT_TRUE(save.has_value());
    EXPECT_EQ(nlohmann::json::parse(*save).value("miniGameTicket", -1), 4) << "the ticket was saved as the game loaded";
    engine::Settings::Reload();
    EXPECT_EQ(engine::Settings::GetInt(engine::StandInConsentService::STATUS), static_cast<int>(engine::ConsentStatus::Obtained));
}
