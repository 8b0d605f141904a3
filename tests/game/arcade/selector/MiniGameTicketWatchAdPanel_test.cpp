/*
 * Tests the panel that offers an ad for minigame tickets, and the long-lived object that holds it.
 * A test calls MakeReady to set up the ads first, then Panel, which builds the holder and returns
 * the panel inside it. Switching that panel on sets its text and records an event, and its button
 * shows the ad and closes the panel.
 */
#include <gtest/gtest.h>

#include "engine/os/Analytics.h"
#include "game/arcade/selector/MiniGameTicketWatchAdPanel.h"
#include "game/arcade/selector/TicketAdPanel.h"
#include "game/scenes/PlayModeScreens.h"
#include "tests/game/ads/AdsFixture.h"

namespace {
class TicketAdsTest : public AdsFixture {
protected:
    void SetUp() override {
        AdsFixture::SetUp();
        // The pointer is static and outlives a test. A leftover one would make the next holder
        // take itself for a second one and remove itself.
        TicketAdPanel::instance = nullptr;
    }
    MiniGameTicketWatchAdPanel* Panel() {
        TicketAdPanel* holder = PlayModeScreens::BuildTicketAdPanel(*engine::SceneManager::GetActiveScene());
        Tick();
        return holder->adPanel->GetComponent<MiniGameTicketWatchAdPanel>();
    }
    engine::Analytics::Recorder events;
};
}  // namespace

TEST_F(TicketAdsTest, ShownThreeTimesThenPressedOnceShowsOneAd) {
    RecordingAds* ads = MakeReady({{"reward_watch_for_minigame_ticket", "id-ticket"}});
    MiniGameTicketWatchAdPanel* panel = Panel();
    // Showing the panel repeatedly must not add up handlers: after four openings, one press still
    // gives one event and one ad.
    for (int i = 0; i < 3; ++i) {
        panel->gameObject->SetActive(true);
        EXPECT_EQ(panel->NotifTMP->text, "Watch ad to get Tickets");
        panel->gameObject->SetActive(false);
    }
    panel->gameObject->SetActive(true);
    panel->AdButton->Press();
    EXPECT_FALSE(panel->gameObject->activeSelf());
    EXPECT_EQ(events.Count("watch_ads_for_minigame_ticket"), 1);
    EXPECT_EQ(events.Count("ads_panel_open"), 4);
    EXPECT_EQ(events.Events().front().Parameter(engine::Analytics::CONTENT_ID), "reward_watch_for_minigame_ticket");
    ASSERT_NE(AdOnScreen(), nullptr);
    Seconds(0.6f);
    AdOnScreen()->Close();
    Tick();
    EXPECT_EQ(ads->paid, std::vector<std::string>{"reward_watch_for_minigame_ticket"});
}

TEST_F(TicketAdsTest, WithoutAnAdItSaysSoAsksForOneAndItsButtonDoesNothing) {
    // Has to come before MakeReady, so that the first load already finds no ad. That load and the
    // panel's own request make the two counted below.
    engine::Settings::SetInt(engine::StandInAdService::FILL, 0);
    MakeReady({{"reward_watch_for_minigame_ticket", "id-ticket"}});
    MiniGameTicketWatchAdPanel* panel = Panel();
    panel->gameObject->SetActive(true);
    EXPECT_EQ(panel->NotifTMP->text, "No ads available");
    EXPECT_TRUE(log.Contains("no ads available"));
    EXPECT_EQ(service().LoadsAsked("id-ticket"), 2) << "the panel asked for a reload";
    panel->AdButton->Press();
    // Called directly as well, so the handler itself has to refuse and not just the button.
    panel->ConfirmButtonClicked();
    EXPECT_TRUE(panel->gameObject->activeSelf());
    EXPECT_EQ(AdOnScreen(), nullptr);
    EXPECT_EQ(events.Count("watch_ads_for_minigame_ticket"), 0);
}

TEST_F(TicketAdsTest, ASecondTicketAdPanelRemovesItselfAndTheFirstOutlivesSceneLoads) {
    engine::SceneManager::ClearRegistry();
    // Scenes are loaded by their order here, 0 for Gacha and 1 for Balatro. Only the first builds
    // a panel, so loading it again brings the second one.
    engine::SceneManager::Register("Gacha", [](engine::Scene& scene) { PlayModeScreens::BuildTicketAdPanel(scene); });
    engine::SceneManager::Register("Balatro", [](engine::Scene&) {});
    engine::SceneManager::LoadSceneNow(0);
    Tick();
    // A handle and not a plain pointer, since it can tell that its object is gone.
    const engine::Handle<TicketAdPanel> first(TicketAdPanel::instance);
    ASSERT_TRUE(first);
    engine::SceneManager::LoadSceneNow(1);
    Tick();
    EXPECT_EQ(TicketAdPanel::instance, first.Get()) << "the card scene reaches the same panel";
    engine::SceneManager::LoadSceneNow(0);
    Tick(2);
    EXPECT_EQ(TicketAdPanel::instance, first.Get());
    EXPECT_EQ(engine::SceneManager::FindObjectsOfType<TicketAdPanel>(true).size(), 1u);
}
