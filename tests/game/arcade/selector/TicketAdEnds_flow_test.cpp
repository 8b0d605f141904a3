/*
 * Plays the ticket ad to each of its endings from both places that open its panel, and checks what
 * the player is left with. SetUp brings the app to the open panel and notes the ticket balance;
 * the test body acts out one ending, then runs the checks all endings share. Those compare the
 * balance with the noted one, read the save file back, close the panel if it is still open and use
 * the screen behind it.
 */
#include <gtest/gtest.h>

#include <tuple>

#include "game/ads/AdmobManagerZippyTwirler.h"
#include "game/arcade/selector/MiniGameTicketWatchAdPanel.h"
#include "game/arcade/selector/TicketAdPanel.h"
#include "game/cards/BalatroGameManager.h"
#include "game/cards/ui/BalatroSceneController.h"
#include "game/cards/ui/CardTableView.h"
#include "game/core/FileDataHandler.h"
#include "tests/game/ads/AdEndings.h"

using namespace mainscene;

namespace {

constexpr const char* UNIT = AdmobManagerZippyTwirler::TICKET_UNIT;

// Where the player opens the ticket ad panel from.
enum class Entry { PlayModePanel, CardGameLosePanel };

// Each parameter pairs an entry point with an ad ending; the app, the money and the ad helpers
// come from the second base class.
class TicketAd : public ::testing::TestWithParam<std::tuple<Entry, AdEndCase>>, protected MainSceneWithAdEnd {
protected:
    void SetUp() override {
        // An ASSERT inside a helper returns only from that helper, so the wrapper is needed to
        // stop SetUp as well.
        ASSERT_NO_FATAL_FAILURE(Start(End()));
        if (FromCards()) {
            engine::SceneManager::LoadScene(SCENE_BALATRO);
            ASSERT_TRUE(app->WaitFor([] { return BalatroSceneController::Instance != nullptr; }, 3));
            app->Wait(1.5f);  // the first hand is dealt
        }
        ASSERT_NO_FATAL_FAILURE(ReadyTheAd(End(), UNIT));
        if (FromCards()) {
            // Out of hands: the round is lost and the lose panel carries the Ad button.
            Cards().playerHands = 0;
            // Runs the game's own check on the emptied hands, so the lose panel appears by the
            // usual route without playing a round.
            Cards().CheckForLose();
            app->Tick();
            ASSERT_TRUE(Shown("LoosePanel"));
            ASSERT_TRUE(app->Tap("AdButton"));
        } else {
            ASSERT_TRUE(app->Tap("OpenPlayMode"));
            app->Wait(0.5f);
            ASSERT_TRUE(app->Tap("OpenTicketAds"));
        }
        ASSERT_TRUE(Shown("TicketAds"));
        // Read last, so Extra() counts only what the ad pays.
        tickets = Money().MiniGameTicket.amount;
    }
    const AdEndCase& End() const { return std::get<1>(GetParam()); }
    bool FromCards() const { return std::get<0>(GetParam()) == Entry::CardGameLosePanel; }
    // Usable only while the card scene is loaded, since it goes through that scene's controller.
    static BalatroGameManager& Cards() { return BalatroSceneController::Instance->table->game(); }
    static MiniGameTicketWatchAdPanel& Panel() { return *TicketAdPanel::instance->adPanel->GetComponent<MiniGameTicketWatchAdPanel>(); }
    int Extra() const { return Money().MiniGameTicket.amount - tickets; }
    // The screen the panel was opened over still takes the player's choices.
    void ExpectTheScreenBehindUsable() {
        if (FromCards()) {
            EXPECT_TRUE(Shown("LoosePanel"));
            EXPECT_TRUE(Cards().loseShown) << "no new run started under the ad";
        } else {
            EXPECT_TRUE(Shown("PlayModeSelectPanel"));
            // A tap that reaches a button shows that no leftover ad layer is swallowing input.
            ASSERT_TRUE(app->Tap("SuikaButton"));
            EXPECT_TRUE(Shown("PreviewPanel"));
        }
    }

    int tickets = 0;
};

// Joins entry and ending, for example "CardGame_" followed by the ending's name, which keeps the
// combined names unique.
std::string CaseName(const ::testing::TestParamInfo<std::tuple<Entry, AdEndCase>>& info) {
    return std::string(std::get<0>(info.param) == Entry::CardGameLosePanel ? "CardGame" : "PlayMode") + "_" + std::get<1>(info.param).name;
}

}  // namespace

// From the play-mode panel and from the card game's lose panel, however the ticket ad ends the player
// is left with a way on, and the five tickets come once or not at all.
TEST_P(TicketAd, EndsWithAWayOnAndTheTicketsPaidAtMostOnce) {
    const AdEndCase& c = End();
    switch (c.end) {
        // The first attempt fails and pays nothing, the second pays; the shared check below then
        // expects one payout for two presses.
        case AdEnd::FailsToShow: {
            EXPECT_EQ(Panel().NotifTMP->text, "Watch ad to get Tickets");
            ASSERT_TRUE(app->Tap("WatchAd"));
            app->Wait(0.2f);
            EXPECT_FALSE(AdOnScreen());
            ASSERT_TRUE(Shown("TicketAds")) << "the panel is given back";
            EXPECT_EQ(Panel().NotifTMP->text, "The video could not be shown.");
            EXPECT_EQ(Extra(), 0);
            // It asked for another ad, and that one pays.
            ASSERT_TRUE(app->WaitFor([] { return Available(UNIT); }, 3)) << "no new ad was asked for";
            ASSERT_TRUE(app->Tap("WatchAd"));
            ASSERT_TRUE(AdOnScreen());
            // The reward is awaited before the ad is closed, so closing cannot be what pays it.
            ASSERT_TRUE(WaitForTheReward([&] { return Extra() > 0; }));
            ASSERT_TRUE(app->Tap(engine::StandInAdOverlay::CLOSE_BUTTON_NAME));
            break;
        }
        // With no ad to show, both endings look the same to the player: pressing the button leaves
        // the panel open and starts nothing.
        case AdEnd::NoFill:
        case AdEnd::NoConsent: {
            EXPECT_EQ(Panel().NotifTMP->text, "No ads available");
            ASSERT_TRUE(app->Tap("WatchAd"));
            app->Wait(0.2f);
            EXPECT_FALSE(AdOnScreen());
            EXPECT_TRUE(Shown("TicketAds"));
            break;
        }
        case AdEnd::ClosedLate: {
            ASSERT_TRUE(app->Tap("WatchAd"));
            ASSERT_TRUE(AdOnScreen());
            EXPECT_FALSE(Shown("TicketAds"));
            // A second request during the ad must not lead to a second payout.
            Panel().ConfirmButtonClicked();  // again while it is up
            ASSERT_TRUE(WaitForTheReward([&] { return Extra() > 0; }));
            // Collects any change seen while the ad stays up, so one that appears and is undone
            // before closing still fails the test.
            bool changedUnderTheAd = false;
            KeepTheAdUp(c.lateSeconds, [&] {
                changedUnderTheAd = changedUnderTheAd || Shown("TicketAds") || Extra() != AdmobManagerZippyTwirler::TICKETS ||
                                    (FromCards() && !Cards().loseShown);
            });
            EXPECT_FALSE(changedUnderTheAd);
            ASSERT_TRUE(app->Tap(engine::StandInAdOverlay::CLOSE_BUTTON_NAME));
            break;
        }
    }
    // Leaves time for a late or repeated payout to arrive before the balance is compared.
    app->Wait(0.5f);
    EXPECT_FALSE(AdOnScreen());
    EXPECT_EQ(Extra(), LoadsAnAd(c.end) ? AdmobManagerZippyTwirler::TICKETS : 0) << "five tickets, once";
    if (LoadsAnAd(c.end)) {
        // Loaded by a separate handler from the file, so the check does not rely on the balance in
        // memory.
        const GameData saved = supabase::QuillFramework::Scripts::SaveLoadSystem::FileDataHandler(dir.path(), SAVE_FILE_NAME).Load().value();
        EXPECT_EQ(saved.miniGameTicket, Money().MiniGameTicket.amount) << "the payout is saved";
    }
    // Some endings leave the panel open and others may have closed it; both must lead back to a
    // usable screen.
    if (Shown("TicketAds")) {
        ASSERT_TRUE(app->Tap("CloseTicketAds"));
    }
    EXPECT_FALSE(Shown("TicketAds"));
    ExpectTheScreenBehindUsable();
}

// Runs every ending from both entry points.
INSTANTIATE_TEST_SUITE_P(AdEnds, TicketAd,
                         ::testing::Combine(::testing::Values(Entry::PlayModePanel, Entry::CardGameLosePanel), ::testing::ValuesIn(AD_ENDS)),
                         CaseName);
