/*
 * Checks two pieces of time text: the remaining time shown on the ads panel, and the local clock
 * text that has to survive being written and read back. Both are plain function calls, with no
 * scene or ticking.
 */
#include <gtest/gtest.h>

#include "engine/os/LocalClock.h"
#include "game/ads/WatchAdsPanel.h"

namespace {
struct RemainingCase {
    long long seconds;
    const char* text;
};
class Remaining : public ::testing::TestWithParam<RemainingCase> {};
}  // namespace

// Hours, minutes and seconds components, two digits each; whole days are not shown.
TEST_P(Remaining, ShowsOnlyTheComponentsThatMatter) {
    EXPECT_EQ(WatchAdsPanel::FormatRemaining(std::chrono::seconds(GetParam().seconds)), GetParam().text);
}
// Larger components appear only once they are needed, but the smaller ones then stay, even at
// zero: 3 h 9 s gives "03h 00m 09s". Hours wrap at a day, so 26 h 5 s leaves 2 h and reads "02h
// 00m 05s".
INSTANTIATE_TEST_SUITE_P(Spans, Remaining,
                         ::testing::Values(RemainingCase{30, "30s"}, RemainingCase{5 * 60 + 7, "05m 07s"},
                                           RemainingCase{3 * 3600 + 9, "03h 00m 09s"}, RemainingCase{0, "00s"},
                                           RemainingCase{60, "01m 00s"}, RemainingCase{14 * 3600 + 61, "14h 01m 01s"},
                                           RemainingCase{26 * 3600 + 5, "02h 00m 05s"}));

TEST(LocalClockText, ReadsBackWhatItWroteAndRefusesAnythingElse) {
    // The text holds no fraction of a second, so an untruncated time would not compare equal after
    // the round trip.
    const auto now = std::chrono::time_point_cast<std::chrono::seconds>(std::chrono::system_clock::now());
    const std::string text = engine::LocalClock::Format(now);
    ASSERT_EQ(text.size(), 19u);
    EXPECT_EQ(engine::LocalClock::Parse(text), now);
    // Having the right shape is not enough: 31 February and month 13 are refused, as are a
    // trailing character and a "T" in place of the space.
    for (const char* bad : {"", "garbage", "12/27/2026 6:07:54 PM", "2026-02-31 10:00:00", "2026-13-01 10:00:00", "2026-12-27 18:07:54x",
                            "2026-12-27T18:07:54"})
        EXPECT_FALSE(engine::LocalClock::Parse(bad).has_value()) << bad;
}
