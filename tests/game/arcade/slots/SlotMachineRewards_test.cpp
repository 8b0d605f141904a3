/*
 * Checks the two static steps behind a slot reward: DrawTier turns a draw into a tier by walking
 * the running sums of the rates, and CheckRewards decides whether a reward table may be used at
 * all. Both are fed plain tables, so no machine or scene is built.
 */
#include <gtest/gtest.h>

#include "game/arcade/slots/SlotMachineHandler.h"

namespace {
struct DrawCase {
    float r;
    int tier;
};
class SlotDraw : public ::testing::TestWithParam<DrawCase> {};

const std::vector<SlotMachineReward> RATES{{1, 10}, {2, 30}, {3, 60}};
}  // namespace

// Rates 10, 30, 60: the running sums 10, 40 and 100 bound the tiers, each bound inclusive.
TEST_P(SlotDraw, TheFirstRunningSumAtOrAboveTheDrawWins) {
    EXPECT_EQ(SlotMachineHandler::DrawTier(RATES, GetParam().r), GetParam().tier);
}
INSTANTIATE_TEST_SUITE_P(Rates103060, SlotDraw,
                         ::testing::Values(DrawCase{25, 2}, DrawCase{0, 1}, DrawCase{10, 1}, DrawCase{10.01f, 2}, DrawCase{40, 2},
                                           DrawCase{40.5f, 3}, DrawCase{100, 3}));

TEST(SlotDraw, ATableShortOfTheDrawReachesNoTier) {
    // The sums are 10, 30 and 60, so 75 passes them all; an empty table has no sum to reach. Both
    // give 0, which is no valid tier.
    EXPECT_EQ(SlotMachineHandler::DrawTier({{1, 10}, {2, 20}, {3, 30}}, 75), 0);
    EXPECT_EQ(SlotMachineHandler::DrawTier({}, 0.5f), 0);
}

namespace {
struct TableCase {
    const char* name;
    std::vector<SlotMachineReward> rewards;
    bool valid;
};
class SlotTable : public ::testing::TestWithParam<TableCase> {};
}  // namespace

TEST_P(SlotTable, OnlyThreeTiersOneToThreeWithRatesAddingUpTo100PassTheCheck) {
    // CheckRewards returns a value when it finds a problem, so an empty optional means the table
    // is valid.
    EXPECT_EQ(!SlotMachineHandler::CheckRewards(GetParam().rewards).has_value(), GetParam().valid);
}
// The bad tiers, the negative rate and the two-row table still add up to 100, so the sum alone
// can't reject them: -10 + 50 + 60 is 100.
INSTANTIATE_TEST_SUITE_P(
    Tables, SlotTable,
    ::testing::Values(TableCase{"Shipped", {{1, 5}, {2, 25}, {3, 70}}, true}, TableCase{"AnyOrder", {{3, 60}, {1, 10}, {2, 30}}, true},
                      TableCase{"AZeroRate", {{1, 0}, {2, 40}, {3, 60}}, true}, TableCase{"ShortOf100", {{1, 10}, {2, 30}, {3, 50}}, false},
                      TableCase{"Over100", {{1, 10}, {2, 40}, {3, 60}}, false}, TableCase{"Negative", {{1, -10}, {2, 50}, {3, 60}}, false},
                      TableCase{"TwoTiers", {{1, 40}, {2, 60}}, false}, TableCase{"TierZero", {{0, 10}, {2, 30}, {3, 60}}, false},
                      TableCase{"TierFour", {{1, 10}, {2, 30}, {4, 60}}, false}, TableCase{"TierTwice", {{1, 10}, {1, 30}, {3, 60}}, false},
                      TableCase{"Empty", {}, false}),
    [](const auto& p) { return std::string(p.param.name); });
