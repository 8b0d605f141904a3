/*
 * Tests the twelve-hour daily reward against a clock the tests control. The button reads time
 * through a replaceable static hook, which SetUp points at a variable that tests can move. Past
 * claims are written to Settings in the game's own text format and the scene is reloaded so that a
 * new button reads them. The claim test also pins the order of paying, saving and storing the
 * time.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "engine/core/Settings.h"
#include "engine/os/Analytics.h"
#include "game/arcade/fruit/DailyRewardButton.h"
#include "tests/game/arcade/fruit/SuikaFixture.h"

namespace {

using namespace std::chrono_literals;
using Clock = DailyRewardButton::Clock;
using DataPersistenceManager = ArcadeDriver::DataPersistenceManager;

// A fixed "now", whole seconds, as the stored text keeps them.
const Clock::time_point NOW = Clock::from_time_t(1'790'000'000);

class DailyReward : public SuikaFixture {
protected:
    void SetUp() override {
        // The hook and its value are set before the base SetUp, so anything that runs there
        // already sees the fixed time.
        DailyRewardButton::now = [] { return now; };
        now = NOW;
        SuikaFixture::SetUp();
    }
    void TearDown() override {
        // The hook is static and outlives the test, so the real clock is put back for whatever
        // runs next.
        DailyRewardButton::now = [] { return Clock::now(); };
    }
    DailyRewardButton& Button() { return *engine::SceneManager::FindObjectOfType<DailyRewardButton>(); }
    // A claim `ago` before now, stored as the game stores it, read by a fresh visit.
    void ClaimedAgo(Clock::duration ago) {
        engine::Settings::SetString("SuikaDailyRewardLastClaim", DailyRewardButton::FormatClaimTime(NOW - ago));
        app.Load("Suika");
    }
    static inline Clock::time_point now;
};

struct CooldownCase {
    std::string name;
    Clock::duration elapsed;
    bool claimable;
    std::string shown;
};

// Uses WithParamInterface because DailyReward already derives from Test; TestWithParam would add a
// second Test base.
class DailyRewardCooldown : public DailyReward, public ::testing::WithParamInterface<CooldownCase> {};

TEST_P(DailyRewardCooldown, ClaimableFromTwelveHoursAndShowsWhatIsLeftBefore) {
    ClaimedAgo(GetParam().elapsed);
    EXPECT_EQ(Button().CanGetFreeRoll(), GetParam().claimable);
    // The claim rule can be asked at once, but the text, button and icon are checked only after a
    // frame has passed.
    app.Tick();
    EXPECT_EQ(Button().cooldownText->text, GetParam().shown);
    EXPECT_EQ(Button().earnRewardButton->interactable, GetParam().claimable);
    EXPECT_FLOAT_EQ(Button().iconCanvasGroup->alpha, GetParam().claimable ? 1.0f : 0.6f);
}

// What is shown is 12 h minus the elapsed time: after 10 h 30 min, 1 h 30 min is left, shown as
// "01:30:00". Exactly 12 h is already claimable. A claim one hour in the future counts as -1 h
// elapsed, so 12 - (-1) = 13 h remain.
const CooldownCase COOLDOWNS[] = {
    {"OneSecondShort", 12h - 1s, false, "01s"},
    {"ExactlyTwelveHours", 12h, true, ""},
    {"ADayLater", 24h, true, ""},
    {"ThirtySecondsLeft", 11h + 59min + 30s, false, "30s"},
    {"MinutesLeft", 11h + 30min, false, "30m 00s"},
    {"HoursLeft", 10h + 30min, false, "01:30:00"},
    // The device's clock went back an hour after the claim: the wait is an hour longer, not over.
    {"ClockSetBack", -1h, false, "13:00:00"},
};
INSTANTIATE_TEST_SUITE_P(Elapsed, DailyRewardCooldown, ::testing::ValuesIn(COOLDOWNS), [](const auto& i) { return i.param.name; });

// A stored time that cannot be parsed must not lock the player out, so it is treated like no claim
// at all.
TEST_F(DailyReward, NoClaimYetOrAnUnreadableOneCountsAsClaimable) {
    EXPECT_TRUE(Button().CanGetFreeRoll());
    for (const char* stored : {"not a time", "2026-13-45 99:99:99", "12/27/2026 10:00:00 PM"}) {
        engine::Settings::SetString("SuikaDailyRewardLastClaim", stored);
        app.Load("Suika");
        EXPECT_TRUE(Button().CanGetFreeRoll()) << stored;
    }
}

TEST_F(DailyReward, AClaimPaysSavesTheJadeBeforeStoringItsTimeAndAnotherWaits) {
    engine::Analytics::Recorder events;
    const int jade = MoneyManager::Instance->stellarJade.amount;
    std::string storedWhenSaved = "unset";
    // The callback copies the setting at the moment saving finishes, which is how the order
    // becomes visible. With the save first, a stop between the two steps leaves the jade paid and
    // the claim open; the reverse order could lose the reward.
    auto watch = engine::Subscription(DataPersistenceManager::instance->onSavingFinish,
                                      [&] { storedWhenSaved = engine::Settings::GetString("SuikaDailyRewardLastClaim"); });
    ASSERT_TRUE(app.Tap("DailyRewardButton"));
    EXPECT_EQ(MoneyManager::Instance->stellarJade.amount, jade + 800);
    EXPECT_EQ(SavedFile().stellarJade, jade + 800);
    EXPECT_EQ(storedWhenSaved, "") << "the claim time was stored before the jade was saved";
    EXPECT_EQ(engine::Settings::GetString("SuikaDailyRewardLastClaim"), DailyRewardButton::FormatClaimTime(NOW));
    EXPECT_EQ(events.Count("suika_daily_reward_earned"), 1);
    EXPECT_TRUE(Button().popupText->gameObject->activeSelf());
    EXPECT_EQ(Button().popupText->text, "+800 <size=18><sprite name=stellar-jade>");
    app.Wait(2.1f);
    EXPECT_FALSE(Button().popupText->gameObject->activeSelf());

    // Calls the handler directly, going past the disabled button, to show that the cooldown is
    // enforced in the handler too.
    Button().ConfirmButtonClicked();
    EXPECT_EQ(MoneyManager::Instance->stellarJade.amount, jade + 800);
    // No reload happens here, so the same button has to compare its stored claim with the moved
    // clock.
    now = NOW + 12h;
    Button().ConfirmButtonClicked();
    EXPECT_EQ(MoneyManager::Instance->stellarJade.amount, jade + 1600);
}

TEST(DailyRewardTime, TheStoredTextReadsBackToTheSameSecond) {
    const std::string text = DailyRewardButton::FormatClaimTime(NOW);
    EXPECT_EQ(text.size(), 19u) << text;
    EXPECT_EQ(DailyRewardButton::ParseClaimTime(text), NOW);
}

}  // namespace
