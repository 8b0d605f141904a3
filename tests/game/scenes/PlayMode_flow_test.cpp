#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "engine/core/SceneManager.h"
#include "engine/os/Analytics.h"
#include "engine/os/PlatformCallbacks.h"
#include "engine/os/StandInAdService.h"
#include "game/ads/AdMobManager.h"
#include "game/arcade/selector/MiniGameTicketWatchAdPanel.h"
#include "game/arcade/selector/MinigameSelector.h"
#include "game/core/MoneyManager.h"
#include "game/core/SceneLoader.h"
#include "tests/game/scenes/MainRoadDriver.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/TempDataDir.h"

using QuillFramework::GoogleAdmob::AdMobManager;

namespace {
// False both for a name that is not in the scene and for an object hidden by itself or by a
// parent, so a check for "not shown" does not prove that the object exists.
bool Shown(const char* name) {
    engine::GameObject* go = engine::SceneManager::Find(name);
    return go && go->activeInHierarchy();
}

class PlayMode : public MainSceneTest {
protected:
    engine::Analytics::Recorder events;
};
}  // namespace

TEST_F(PlayMode, FromTheBannerPageThroughEachPreviewIntoAGameAndBack) {

    ASSERT_TRUE(app.Tap("OpenPlayMode"));
    app.Wait(0.5f);
    EXPECT_TRUE(Shown("PlayModeSelectPanel"));
    EXPECT_EQ(events.Count("play_panel_open"), 1);
    auto* selector = engine::SceneManager::FindObjectOfType<MinigameSelector>();
    ASSERT_NE(selector, nullptr);
    for (const char* button : {"SuikaButton", "PacmanButton", "BalatroButton"}) {
        ASSERT_TRUE(app.Tap(button)) << button;
        EXPECT_TRUE(Shown("PreviewPanel")) << button;
        EXPECT_FALSE(selector->minigameDescription->text.empty());
        ASSERT_TRUE(app.Tap("ClosePreview"));
        EXPECT_FALSE(Shown("PreviewPanel"));
    }
    // Counted before the next tap on SuikaButton, which selects a minigame a fourth time.
    EXPECT_EQ(events.Count("minigame_selected"), 3);

    const int tickets = MoneyManager::Instance->MiniGameTicket.amount;
    ASSERT_TRUE(app.Tap("SuikaButton"));
    ASSERT_TRUE(app.Tap("PlayButton"));
    // Read before waiting for the new scene: the ticket is paid at the tap, not when the game
    // starts. From 5 tickets the count is 4 here and must still be 4 after the way back.
    EXPECT_EQ(MoneyManager::Instance->MiniGameTicket.amount, tickets - 1);
    ASSERT_TRUE(app.WaitFor([] { return engine::SceneManager::GetActiveScene()->name == "Suika"; }, 3));

    SceneLoader::Instance->LoadScene("Gacha");
    // The scene change takes some ticks, and nothing on the banner page can be tapped until it is
    // ready.
    ASSERT_TRUE(app.WaitFor([&] { return app.BannerPageReady(); }, 5));
    EXPECT_EQ(MoneyManager::Instance->MiniGameTicket.amount, tickets - 1) << "the ticket was saved before the game loaded";
    ASSERT_TRUE(app.Tap("OpenPlayMode"));
    app.Wait(0.5f);
    EXPECT_TRUE(Shown("PlayModeSelectPanel"));
    // Looked up again, because the selector found at the start belongs to the scene that the game
    // replaced.
    EXPECT_EQ(engine::SceneManager::FindObjectOfType<MinigameSelector>()->MinigameTicketAmountTMP->text, std::to_string(tickets - 1));
}

TEST_F(PlayMode, AnAdForTicketsPlaysOverTheAppAndItsRewardArrivesOnTheMainThread) {
    AdMobManager* ads = AdMobManager::instance;
    ASSERT_NE(ads, nullptr);
    // The ad loads in the background after the start; a tap on WatchAd before that would have
    // nothing to play.
    ASSERT_TRUE(app.WaitFor([&] { return ads->AdAvailable(MiniGameTicketWatchAdPanel::DEFAULT_AD_UNIT); }, 3));
    // Filled without a lock, which holds because the reward is expected on this same thread, as
    // checked below.
    std::vector<std::thread::id> rewardThreads;
    ads->OnUserEarnedRewardEvent.Subscribe([&] { rewardThreads.push_back(std::this_thread::get_id()); });

    ASSERT_TRUE(app.Tap("OpenPlayMode"));
    app.Wait(0.5f);
    ASSERT_TRUE(app.Tap("OpenTicketAds"));
    EXPECT_EQ(engine::SceneManager::FindObjectOfType<MiniGameTicketWatchAdPanel>()->NotifTMP->text, "Watch ad to get Tickets");
    ASSERT_TRUE(app.Tap("WatchAd"));
    EXPECT_FALSE(Shown("TicketAds"));
    EXPECT_EQ(events.Count("watch_ads_for_minigame_ticket"), 1);
    ASSERT_TRUE(Shown(engine::StandInAdOverlay::OBJECT_NAME));
    app.Tap("BuyTickets");  // under the ad: the ad takes the tap
    EXPECT_FALSE(Shown("TicketConverter"));

    app.Wait(5.2f);
    // Exactly one reward per ad. It is an assertion because the next line reads the first entry.
    ASSERT_EQ(rewardThreads.size(), 1u);
    EXPECT_EQ(rewardThreads[0], std::this_thread::get_id());
    // Shows that the platform's callbacks have a thread of their own, so the match above means
    // that the reward was handed over to the main thread and not that there is just one thread.
    EXPECT_NE(engine::PlatformCallbacks::Current()->WorkerId(), std::this_thread::get_id());
    ASSERT_TRUE(app.Tap(engine::StandInAdOverlay::CLOSE_BUTTON_NAME));
    app.Tick();
    EXPECT_FALSE(Shown(engine::StandInAdOverlay::OBJECT_NAME));
    // The shown ad is spent, and this is read right after the close, before the reload has had
    // time to finish.
    EXPECT_FALSE(ads->AdAvailable(MiniGameTicketWatchAdPanel::DEFAULT_AD_UNIT));
    EXPECT_TRUE(app.WaitFor([&] { return ads->AdAvailable(MiniGameTicketWatchAdPanel::DEFAULT_AD_UNIT); }, 2)) << "the unit reloads after the close";
}
