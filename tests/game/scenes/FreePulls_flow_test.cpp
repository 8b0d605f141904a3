/*
 * Plays the free-gems panel and the reward ads in the main scene under a clock that the tests move
 * by hand. A claim runs from the panel's button to the jade balance, the stored claim time, the
 * scheduled reminder and the save; during the cooldown the same button shows an ad, and the ad's
 * payout is chosen by its unit name and, for one unit, by the active scene. Balances are read
 * before an action and compared after it. The last suite repeats the ad for the different ways it
 * can end.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "engine/core/Settings.h"
#include "engine/os/Analytics.h"
#include "engine/os/LocalClock.h"
#include "engine/os/LocalNotifications.h"
#include "engine/os/StandInAdOverlay.h"
#include "game/ads/AdmobManagerZippyTwirler.h"
#include "game/ads/AdsPanelController.h"
#include "game/ads/WatchAdsPanel.h"
#include "game/arcade/fruit/SuikaGameManager.h"
#include "game/arcade/maze/PacmanGameManager.h"
#include "game/core/DataPersistenceManager.h"
#include "game/core/MoneyManager.h"
#include "tests/game/ads/AdEndings.h"
#include "tests/game/scenes/MainRoadDriver.h"
#include "tests/game/scenes/MainSceneQueries.h"

using namespace std::chrono_literals;
using QuillFramework::GoogleAdmob::AdMobManager;
using supabase::QuillFramework::Scripts::SaveLoadSystem::DataPersistenceManager;

using namespace mainscene;

namespace {

class FreePulls : public MainSceneTest {
protected:
    void SetUp() override {
        // The clock reads the fixture's own field, so a test moves time just by assigning it. Set
        // before the scene starts, so that start-up already sees the fixed time.
        engine::LocalClock::nowOverride = [this] { return now; };
        MainSceneTest::SetUp();
    }
    // The override refers to this fixture, so it must be gone before the fixture is destroyed.
    void TearDown() override { engine::LocalClock::nowOverride = nullptr; }
    // Tapping its button, or (when the due reminder's banner may lie over the button) from code.
    WatchAdsPanel* Open(bool tap = true) {
        if (tap) {
            // A fatal GoogleTest check can only stand in a function that returns void, hence
            // EXPECT here; callers learn of a missing panel from the returned pointer.
            EXPECT_TRUE(app.Tap("OpenAdsButton"));
        } else {
            AdsPanelController::Instance->ShowAdsPanel();
        }
        app.Tick();
        return engine::SceneManager::FindObjectOfType<WatchAdsPanel>();
    }
    // The same form in which the claim time is stored, so tests can compare the stored text with
    // this one directly.
    engine::LocalClock::TimePoint now = engine::LocalClock::Parse("2026-12-27 18:00:00").value();
    engine::Analytics::Recorder events;
};
}  // namespace

TEST_F(FreePulls, TheFirstClaimPaysSavesAndSchedulesTheReminderTwelveHoursOn) {
    WatchAdsPanel* panel = Open();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->buttonText->text, "Free Gems");
    EXPECT_EQ(panel->cooldownText->text, "");
    const int jade = Money().stellarJade.amount;
    ASSERT_TRUE(app.Tap("ConfirmFreePulls"));
    // No waiting in between: the jade is paid and the panel closed within the tap itself.
    EXPECT_EQ(Money().stellarJade.amount, jade + WatchAdsPanel::FREE_JADE);
    EXPECT_FALSE(Shown("WatchAdsPanel"));
    EXPECT_EQ(engine::Settings::GetString("LastFreeRollTime"), "2026-12-27 18:00:00");
    EXPECT_EQ(events.Count("get_free_rolls"), 1);
    const auto& pending = engine::LocalNotifications::Current()->Pending();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].id, 10000);
    EXPECT_EQ(pending[0].channel, "default_channel");
    // The clock has not moved since the claim, so the reminder must fall exactly twelve hours on,
    // at 06:00:00 the next day.
    EXPECT_EQ(pending[0].notification.fireTime, now + 12h);
    // Loading replaces the balance in memory with the saved one, so the check below holds only if
    // the claim wrote its jade to disk.
    DataPersistenceManager::instance->LoadFromLocal();
    EXPECT_EQ(Money().stellarJade.amount, jade + WatchAdsPanel::FREE_JADE) << "saved";
}

TEST_F(FreePulls, TheCooldownCountsDownToTheNextClaim) {
    Open();
    ASSERT_TRUE(app.Tap("ConfirmFreePulls"));
    const auto claimed = now;
    struct Case {
        // Time since the claim. What remains is 12 hours minus this, so -2h, a clock standing
        // before the claim, leaves 14 hours.
        std::chrono::seconds after;
        const char* cooldown;
        const char* button;
    };
    // Leading units that are zero are dropped, but zeros after the first unit stay: 5 minutes 7
    // seconds shows no hours, while 3 hours 9 seconds still shows "00m". At exactly 12 hours the
    // claim is free again.
    for (const Case& c : {Case{12h - 30s, "Free Gems in: \n30s", "Watch video"}, Case{12h - 5min - 7s, "Free Gems in: \n05m 07s", "Watch video"},
                          Case{12h - 3h - 9s, "Free Gems in: \n03h 00m 09s", "Watch video"},
                          Case{-2h, "Free Gems in: \n14h 00m 00s", "Watch video"},  // a clock set back
                          Case{12h, "Get some free Gems everyday", "Free Gems"}}) {
        now = claimed + c.after;
        WatchAdsPanel* panel = Open(false);
        EXPECT_EQ(panel->cooldownText->text, c.cooldown);
        EXPECT_EQ(panel->buttonText->text, c.button);
        // Hidden so that the next round really opens the panel again and its texts are written for
        // the new time.
        panel->gameObject->SetActive(false);
    }
}

TEST_F(FreePulls, DuringTheCooldownTheButtonShowsAnAdThatPaysJade) {
    Open();
    ASSERT_TRUE(app.Tap("ConfirmFreePulls"));
    now += 1h;
    // The ad loads in its own time; opened too early, the panel could find no ad to offer.
    ASSERT_TRUE(app.WaitFor([] { return AdMobManager::instance->AdAvailable(AdmobManagerZippyTwirler::ROLLS_UNIT); }, 3));
    WatchAdsPanel* panel = Open();
    EXPECT_EQ(panel->buttonText->text, "Watch video");
    const int jade = Money().stellarJade.amount;
    ASSERT_TRUE(app.Tap("ConfirmFreePulls"));
    // Counted as soon as the button is tapped, before the ad has paid anything.
    EXPECT_EQ(events.Count("watch_ads_for_free_rolls"), 1);
    EXPECT_TRUE(Shown(engine::StandInAdOverlay::OBJECT_NAME));
    app.Wait(5.2f);
    // The overlay has not been closed yet: watching for long enough is what pays, not closing the
    // ad.
    EXPECT_EQ(Money().stellarJade.amount, jade + AdmobManagerZippyTwirler::ROLLS_JADE);
    EXPECT_EQ(engine::Settings::GetString("LastFreeRollTime"), "2026-12-27 18:00:00") << "an ad never changes the claim time";
}

TEST_F(FreePulls, AnUnreadableClaimTimeCountsAsNoClaimYet) {
    // Day first with slashes and no seconds, unlike the stored form "2026-12-27 18:00:00", so it
    // cannot be read as a time. The panel then offers the free claim, and just opening it
    // schedules no reminder.
    engine::Settings::SetString("LastFreeRollTime", "27/12/2026 18:00");
    WatchAdsPanel* panel = Open();
    EXPECT_EQ(panel->buttonText->text, "Free Gems");
    EXPECT_TRUE(engine::LocalNotifications::Current()->Pending().empty());
}

TEST_F(FreePulls, AnUnpaidWarpWithTooLittleJadeOpensThePanel) {
    Money().starRailPass.amount = 0;
    Money().starRailSpecialPass.amount = 0;
    // One jade short of the price of a single pass. Both kinds of pass are at 0 as well, so the
    // warp cannot be paid whichever kind the banner takes.
    Money().stellarJade.amount = MoneyManager::SPECIALPASS_TO_STELLARJADE_RATIO - 1;
    ASSERT_TRUE(app.Tap("PullOne"));
    app.Tick();
    EXPECT_TRUE(Shown("WatchAdsPanel"));
}

namespace {
struct PayoutCase {
    const char* unit;
    int jade;
    int tickets;
};
// The scene fixture already brings GoogleTest's Test base, so the parameter is mixed in through
// WithParamInterface; TestWithParam would add that base a second time.
class AdPayout : public MainSceneTest, public ::testing::WithParamInterface<PayoutCase> {};
}  // namespace

TEST_P(AdPayout, InTheMainScenePaysByUnitName) {
    const PayoutCase& c = GetParam();
    const int jade = Money().stellarJade.amount, tickets = Money().MiniGameTicket.amount;
    QuillFramework::GoogleAdmob::AdMobUnit unit;
    unit.adUnitName = c.unit;
    // Pays the reward directly from a unit with just its name filled in, so no ad has to load or
    // play.
    AdMobManager::instance->EarnAdReward(unit);
    // Both balances are checked in each case, so a ticket unit that also paid jade would fail.
    EXPECT_EQ(Money().stellarJade.amount, jade + c.jade);
    EXPECT_EQ(Money().MiniGameTicket.amount, tickets + c.tickets);
}
INSTANTIATE_TEST_SUITE_P(Units, AdPayout,
                         ::testing::Values(PayoutCase{"reward_watch_for_rolls", 8000, 0}, PayoutCase{"reward_watch_for_minigame_ticket", 0, 5},
                                           PayoutCase{"reward_watch_for_double_jades", 0, 0}, PayoutCase{"inter_between_games", 0, 0}));

namespace {
struct GameCase {
    const char* name;
    const char* scene;
    // Used in the Suika cases; the maze cases play with a fixed score of 300 whatever stands here.
    int score;
    // Used in the maze cases, where it decides whether the ad pays jade at all.
    bool gameOver;
    int expectedJade;  // -1: the maze's reward for its score
};
class DoubleJadeAd : public MainSceneTest, public ::testing::WithParamInterface<GameCase> {};
}  // namespace

// The double-jade unit pays what the game the player is in says; outside the two games it pays nothing.
TEST_P(DoubleJadeAd, PaysByTheActiveScene) {
    const GameCase& c = GetParam();
    engine::SceneManager::LoadScene(c.scene);
    ASSERT_TRUE(app.WaitFor([&] { return engine::SceneManager::GetActiveScene()->name == c.scene; }, 3));
    app.Wait(0.6f);
    if (std::string(c.scene) == "Pacman") {
        ASSERT_TRUE(app.Tap("PlayButton")) << "the level starts";
    }
    // A copy, because -1 is a marker that the maze branch below replaces with the real reward.
    int expected = c.expectedJade;
    if (std::string(c.scene) == "Suika") {
        ASSERT_NE(SuikaGameManager::Instance, nullptr);
        SuikaGameManager::Instance->currentScore = c.score;
    }
    PacmanGameManager* maze = PacmanGameManager::Instance;
    if (std::string(c.scene) == "Pacman") {
        ASSERT_NE(maze, nullptr);
        maze->currentScore = 300;
        maze->gameOver = c.gameOver;
        // Set to true beforehand, so that finding it false at the end shows that the payout
        // cleared it.
        maze->watchedAds = true;
        // Asked once the score is in place, so the expected jade is the game's own reward for 300
        // points.
        if (expected < 0) expected = maze->GetJadeRewardAmount();
    }
    const int jade = Money().stellarJade.amount;
    QuillFramework::GoogleAdmob::AdMobUnit unit;
    unit.adUnitName = AdmobManagerZippyTwirler::DOUBLE_JADES_UNIT;
    AdMobManager::instance->EarnAdReward(unit);
    EXPECT_EQ(Money().stellarJade.amount, jade + expected);
    if (maze) {
        // The flag follows gameOver: after the end the ad pays the reward again and sets it, while
        // in a running game no jade is paid and it stays false. watchedAds is cleared in both
        // cases.
        EXPECT_EQ(maze->wachtedAdsForDoubleJade, c.gameOver);
        EXPECT_FALSE(maze->watchedAds);
    }
}
// Suika pays its score one to one, so 250 points add 250 jade and 0 points add none. Balatro
// stands for a scene outside the two games.
INSTANTIATE_TEST_SUITE_P(Scenes, DoubleJadeAd,
                         ::testing::Values(GameCase{"FruitMergeScore", "Suika", 250, false, 250},
                                           GameCase{"FruitMergeScoreZero", "Suika", 0, false, 0},
                                           GameCase{"MazeOver", "Pacman", 0, true, -1},
                                           GameCase{"MazeRunningRespawns", "Pacman", 0, false, 0},
                                           GameCase{"CardGame", "Balatro", 0, false, 0}),
                         [](const auto& p) { return std::string(p.param.name); });

namespace {
// The free claim of today taken, so the panel offers its ad.
class FreePullsAd : public ::testing::TestWithParam<AdEndCase>, protected MainSceneWithAdEnd {
protected:
    void SetUp() override {
        engine::LocalClock::nowOverride = [this] { return now; };
        // Start contains fatal checks of its own, which would leave Start but not SetUp; this
        // wrapper makes a failure there end the set-up as well.
        ASSERT_NO_FATAL_FAILURE(Start(GetParam()));
        ASSERT_TRUE(app->Tap("OpenAdsButton"));
        app->Tick();
        ASSERT_TRUE(app->Tap("ConfirmFreePulls"));
        // One hour into a cooldown of twelve, so the panel offers its ad and not the free claim.
        now += 1h;
        // The ad's state is settled before the panel is opened again, since the button's text
        // depends on whether there is an ad to show.
        ASSERT_NO_FATAL_FAILURE(ReadyTheAd(GetParam(), AdmobManagerZippyTwirler::ROLLS_UNIT));
        ASSERT_TRUE(app->Tap("OpenAdsButton"));
        app->Tick();
        panel = engine::SceneManager::FindObjectOfType<WatchAdsPanel>();
        ASSERT_NE(panel, nullptr);
        // Read last, after the free claim has been paid, so Extra counts nothing but jade from the
        // ad.
        jade = Money().stellarJade.amount;
    }
    void TearDown() override { engine::LocalClock::nowOverride = nullptr; }
    int Extra() const { return Money().stellarJade.amount - jade; }

    engine::LocalClock::TimePoint now = engine::LocalClock::Parse("2026-12-27 18:00:00").value();
    WatchAdsPanel* panel = nullptr;
    int jade = 0;
};
}  // namespace

// However the free-pulls ad ends, the player is back on the banner page or the panel with a way on, and
// the 8,000 Stellar Jade come once or not at all.
TEST_P(FreePullsAd, EndsWithAWayOnAndTheJadePaidAtMostOnce) {
    const AdEndCase& c = GetParam();
    switch (c.end) {
        case AdEnd::FailsToShow: {
            // The ad did load, so the panel offers it as usual; the failure comes to light only
            // when it is asked to show.
            EXPECT_EQ(panel->buttonText->text, "Watch video");
            ASSERT_TRUE(app->Tap("ConfirmFreePulls"));
            app->Wait(0.2f);
            EXPECT_FALSE(AdOnScreen());
            ASSERT_TRUE(Shown("WatchAdsPanel")) << "the panel is given back";
            EXPECT_TRUE(Shown("AdFailedText"));
            EXPECT_EQ(TextOf("AdFailedText"), "The video could not be shown.");
            EXPECT_EQ(Extra(), 0);
            // It asked for another ad, and that one pays.
            ASSERT_TRUE(app->WaitFor([] { return Available(AdmobManagerZippyTwirler::ROLLS_UNIT); }, 3)) << "no new ad was asked for";
            app->Tick();
            EXPECT_EQ(panel->buttonText->text, "Watch video");
            ASSERT_TRUE(app->Tap("ConfirmFreePulls"));
            ASSERT_TRUE(AdOnScreen());
            ASSERT_TRUE(WaitForTheReward([&] { return Extra() > 0; }));
            // Closed here because the checks shared by the endings expect no ad on screen.
            ASSERT_TRUE(app->Tap(engine::StandInAdOverlay::CLOSE_BUTTON_NAME));
            break;
        }
        case AdEnd::NoFill:
        case AdEnd::NoConsent: {
            // Either way there is no ad to offer. The tap leaves the panel as it is, and no
            // failure text appears because no ad was tried.
            EXPECT_EQ(panel->buttonText->text, "Try again later");
            ASSERT_TRUE(app->Tap("ConfirmFreePulls"));
            app->Wait(0.2f);
            EXPECT_FALSE(AdOnScreen());
            EXPECT_TRUE(Shown("WatchAdsPanel"));
            EXPECT_FALSE(Shown("AdFailedText"));
            // The panel stays open in these endings, so the player closes it; the shared checks
            // expect it gone.
            ASSERT_TRUE(app->Tap("CloseFreePulls"));
            break;
        }
        case AdEnd::ClosedLate: {
            ASSERT_TRUE(app->Tap("ConfirmFreePulls"));
            ASSERT_TRUE(AdOnScreen());
            EXPECT_FALSE(Shown("WatchAdsPanel"));
            // Called directly, since the panel is hidden and its button cannot be tapped. The call
            // must bring neither a second payment nor the panel back.
            panel->ConfirmButtonClicked();  // again while it is up
            ASSERT_TRUE(WaitForTheReward([&] { return Extra() > 0; }));
            bool changedUnderTheAd = false;
            // Once set, the flag stays set, so a panel or an extra payment seen for a single
            // moment under the ad still fails the test afterwards.
            KeepTheAdUp(c.lateSeconds, [&] { changedUnderTheAd = changedUnderTheAd || Shown("WatchAdsPanel") || Extra() != AdmobManagerZippyTwirler::ROLLS_JADE; });
            EXPECT_FALSE(changedUnderTheAd);
            ASSERT_TRUE(app->Tap(engine::StandInAdOverlay::CLOSE_BUTTON_NAME));
            break;
        }
    }
    app->Wait(0.5f);
    EXPECT_FALSE(AdOnScreen());
    EXPECT_FALSE(Shown("WatchAdsPanel"));
    // The endings without an ad expect 0. FailsToShow expects the full sum like ClosedLate,
    // because its replacement ad paid; two payments would show as 16,000.
    EXPECT_EQ(Extra(), LoadsAnAd(c.end) ? AdmobManagerZippyTwirler::ROLLS_JADE : 0) << "8,000 once";
    EXPECT_EQ(engine::Settings::GetString("LastFreeRollTime"), "2026-12-27 18:00:00") << "an ad never changes the claim time";
    // Opened again by the player: the word of a failed ad is gone.
    ASSERT_TRUE(app->Tap("OpenAdsButton"));
    app->Tick();
    EXPECT_TRUE(Shown("WatchAdsPanel"));
    EXPECT_FALSE(Shown("AdFailedText"));
}

INSTANTIATE_TEST_SUITE_P(AdEnds, FreePullsAd, ::testing::ValuesIn(AD_ENDS), AdEndName);
