#include <gtest/gtest.h>

#include <functional>

#include "engine/core/SceneManager.h"
#include "game/arcade/selector/MiniGameTicketConverter.h"
#include "game/core/MoneyManager.h"
#include "tests/game/scenes/MainRoadDriver.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/TempDataDir.h"

namespace {
struct Shot {
    const char* golden;
    std::function<void(MainRoadDriver&)> show;
};
}  // namespace

// The play-mode panel and what opens from it, one after another in one run of the real main scene.
TEST(PlayModeScreens, MatchTheirGoldens) {
    testsupport::HeadlessScreen screen(270, 480);
    ASSERT_TRUE(screen.ok());
    testsupport::TempDataDir dir;
    MainRoadDriver app;
    ASSERT_TRUE(app.WaitFor([&] { return app.BannerPageReady(); }));
    ASSERT_TRUE(app.Tap("AcceptToS"));

    const Shot shots[] = {
        {"playmode_preview_suika",
         [](MainRoadDriver& a) {
             a.Tap("OpenPlayMode");
             a.Wait(0.5f);
             a.Tap("SuikaButton");
             a.Wait(0.1f);
         }},
        {"ticket_converter",
         [](MainRoadDriver& a) {
             a.Tap("ClosePreview");
             MoneyManager::Instance->stellarJade.amount = 450;
             a.Tap("BuyTickets");
             a.Tick();
             engine::SceneManager::FindObjectOfType<MiniGameTicketConverter>()->slider->SetValue(3);
             a.Wait(0.1f);
         }},
        {"ticket_ad_panel",
         [](MainRoadDriver& a) {
             a.Tap("CloseConverter");
             a.Tap("OpenTicketAds");
             a.Wait(0.1f);
         }},
        {"standin_ad_overlay",
         [](MainRoadDriver& a) {
             a.Tap("WatchAd");
             a.Wait(1);
         }},
    };
    for (const Shot& shot : shots) {
        shot.show(app);
        EXPECT_TRUE(testsupport::MatchesGolden(screen.Read(), shot.golden, 3, 40)) << shot.golden;
    }
}
