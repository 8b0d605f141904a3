/*
 * Checks GachaManager from the parsing of banner names to the scaling of banner buttons, with most
 * of the weight on what a single Roll does. The roll tests share one pattern: a seeded fixture
 * supplies a new manager, the test forces an outcome by setting the rate curves, the four-star
 * rate and the counters, then reads back the item, the progress records and the totals. Rates of 0
 * and 1 make an outcome certain; where chance remains, the checks use many rolls or a list of
 * seeds. Parameterised cases run the same body over both progress records, and the save tests walk
 * two field tables that pair GameData with the manager's own state.
 */
#include "game/warp/GachaManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/Files.h"
#include "engine/core/GameObject.h"
#include "game/core/GameData.h"
#include "tests/game/core/SaveTestSupport.h"
#include "tests/game/warp/WarpTestSupport.h"

using engine::LogLevel;
using warptest::Flat;
using warptest::MakeBanner;
using warptest::MakeItem;

namespace {

// Compares the shared pointers, so an item matches only if it is the very same object; another
// item with equal contents does not count.
bool Contains(const std::vector<std::shared_ptr<Item>>& items, const std::shared_ptr<Item>& item) {
    return std::find(items.begin(), items.end(), item) != items.end();
}

// ---- Banner versions ----

struct VersionCase {
    std::string name;
    // GoogleTest finds this friend by argument-dependent lookup, so a failing case is reported by
    // its name and not as a dump of its bytes.
    friend void PrintTo(const VersionCase& c, std::ostream* os) { *os << c.name; }
    std::string bannerName;
    std::pair<int, int> version;
    // True means exactly one warning is expected, false means none at all.
    bool warns;
};

class ExtractVersionTest : public ::testing::TestWithParam<VersionCase> {};

// The version is read from the text in front of the first underscore. For "2_acheron.v1" that text
// is "2", so the point further on plays no part and the result is 0.0 without a warning.
TEST_P(ExtractVersionTest, ReadsTheTextBeforeTheFirstUnderscore) {
    const auto& c = GetParam();
    LogCapture log;
    EXPECT_EQ(GachaManager::ExtractVersion(c.bannerName), c.version);
    EXPECT_EQ(CountLevel(log, LogLevel::Warning), c.warns ? 1 : 0);
    if (c.warns) {
        EXPECT_TRUE(HasLine(log, LogLevel::Warning,
                            "Banner \"" + c.bannerName + "\" does not begin with a version; it is sorted as version 0.0"));
    }
}

// Two kinds of 0.0 are kept apart here. Text with no point is quietly unversioned, while text with
// a point whose major or minor part cannot be read as an int also warns: "2._acheron" leaves an
// empty minor, and 99999999999 is beyond a 32-bit int. A third part is not examined, so "2.1.x"
// still gives 2.1.
INSTANTIATE_TEST_SUITE_P(
    Names, ExtractVersionTest,
    ::testing::Values(VersionCase{"NoPoint", "Acheron", {0, 0}, false}, VersionCase{"MajorMinor", "2.1_acheron", {2, 1}, false},
                      VersionCase{"LaterPartsIgnored", "2.1.7_acheron", {2, 1}, false},
                      VersionCase{"OddThirdPartIgnored", "2.1.x_acheron", {2, 1}, false},
                      VersionCase{"TwoDigits", "10.12_jingliu", {10, 12}, false},
                      VersionCase{"PointOnlyAfterUnderscore", "2_acheron.v1", {0, 0}, false},
                      VersionCase{"NoUnderscore", "1.5", {1, 5}, false}, VersionCase{"Empty", "", {0, 0}, false},
                      VersionCase{"MinorNotANumber", "2.x_acheron", {0, 0}, true},
                      VersionCase{"MajorNotANumber", "v2.1_acheron", {0, 0}, true},
                      VersionCase{"EmptyMinor", "2._acheron", {0, 0}, true},
                      VersionCase{"TooLarge", "99999999999.1_acheron", {0, 0}, true}),
    CaseName());

// ---- Sorting the results ----

TEST(GachaManagerSort, TypePriorityTable) {
    // A lower number sorts earlier. The value 9 is not among the types listed above it, and
    // INT_MAX puts such a type behind them all.
    const std::pair<ItemType, int> table[] = {{ItemType::Character, 0},    {ItemType::Lightcone, 1}, {ItemType::Item, 2},
                                              {ItemType::GoldenTrash, 3},  {ItemType::Costume, 4},   {ItemType::SuikaSkinPack, 5},
                                              {static_cast<ItemType>(9), INT_MAX}};
    for (const auto& [type, priority] : table) EXPECT_EQ(GachaManager::GetItemTypePriority(type), priority) << static_cast<int>(type);
}

// The eight three-star light cones tie on both type and rarity, so this passes only if tied items
// keep the order in which they were pulled.
TEST(GachaManagerSort, TenPullGoesCharacterThenFourStarLightConeThenThreeStarsInPullOrder) {
    auto lc3 = warptest::MakeItems("lc3_", 8, ItemType::Lightcone, 3);
    auto lc4 = MakeItem("lc4", ItemType::Lightcone, 4);
    auto char5 = MakeItem("char5", ItemType::Character, 5);
    GachaManager::Results pulled = {lc3[0], lc3[1], lc3[2], lc4, lc3[3], lc3[4], lc3[5], lc3[6], char5, lc3[7]};

    GachaManager::SortResults(pulled);

    GachaManager::Results expected = {char5, lc4};
    // lc3 can be appended in index order because the pulled list holds those eight in the same
    // order, with lc4 and char5 merely placed between them.
    expected.insert(expected.end(), lc3.begin(), lc3.end());
    EXPECT_EQ(pulled, expected);
}

// The five-star trash ends up last and the four-star character first, so rarity cannot outweigh
// type. Rarity decides only within a type, highest first, which puts item5 ahead of item3.
TEST(GachaManagerSort, TypeComesBeforeRarity) {
    auto trash5 = MakeItem("trash5", ItemType::GoldenTrash, 5);
    auto item3 = MakeItem("item3", ItemType::Item, 3);
    auto item5 = MakeItem("item5", ItemType::Item, 5);
    auto lc3 = MakeItem("lc3", ItemType::Lightcone, 3);
    auto char4 = MakeItem("char4", ItemType::Character, 4);
    GachaManager::Results pulled = {trash5, item3, item5, lc3, char4};
    GachaManager::SortResults(pulled);
    EXPECT_EQ(pulled, (GachaManager::Results{char4, lc3, item5, item3, trash5}));
}

// ---- Save mapping ----

struct IntField {
    const char* name;
    // A pointer to member names the field without an object, so one table entry can read or write
    // it on whichever GameData a test is using.
    int GameData::*field;
    // Several of these values sit inside a nested progress record, which a plain pointer to a
    // GachaManager member cannot reach. The function returns a reference to the value in the
    // manager it is given.
    std::function<int&(GachaManager&)> engineField;
};
struct BoolField {
    const char* name;
    bool GameData::*field;
    std::function<bool&(GachaManager&)> engineField;
};

// The position in this table decides the value used by the mapping test: entry 0 is loaded as 100
// and entry 8 as 108. A new saved integer needs a row here to be covered.
const std::vector<IntField>& IntFields() {
    // The lambdas must spell out their int& return type. Without it they would return a copy,
    // which does not convert to the reference that engineField promises.
    static const std::vector<IntField> fields = {
        {"fiveStarPityCounter", &GameData::fiveStarPityCounter, [](GachaManager& g) -> int& { return g.bannerCharacterProgress.fiveStarPityCounter; }},
        {"fourStarPityCounter", &GameData::fourStarPityCounter, [](GachaManager& g) -> int& { return g.bannerCharacterProgress.fourStarPityCounter; }},
        {"fiveStarLightconePityCounter", &GameData::fiveStarLightconePityCounter,
         [](GachaManager& g) -> int& { return g.bannerLightconeProgress.fiveStarPityCounter; }},
        {"fourStarLightconePityCounter", &GameData::fourStarLightconePityCounter,
         [](GachaManager& g) -> int& { return g.bannerLightconeProgress.fourStarPityCounter; }},
        {"numberOfWins", &GameData::numberOfWins, [](GachaManager& g) -> int& { return g.numberOfWins; }},
        {"totalPulls", &GameData::totalPulls, [](GachaManager& g) -> int& { return g.totalPulls; }},
        {"fiveStarsPulled", &GameData::fiveStarsPulled, [](GachaManager& g) -> int& { return g.fiveStarsPulled; }},
        {"fourStarsPulled", &GameData::fourStarsPulled, [](GachaManager& g) -> int& { return g.fourStarsPulled; }},
        {"threeStarsPulled", &GameData::threeStarsPulled, [](GachaManager& g) -> int& { return g.threeStarsPulled; }},
    };
    return fields;
}

// The vector is a function-local static, so repeated calls hand back the same entries at the same
// addresses. The mapping test relies on this when it tells flags apart by address.
const std::vector<BoolField>& BoolFields() {
    static const std::vector<BoolField> fields = {
        {"guaranteedLimitedFiveStar", &GameData::guaranteedLimitedFiveStar,
         [](GachaManager& g) -> bool& { return g.bannerCharacterProgress.guaranteedLimitedFiveStar; }},
        {"guaranteedLimitedFourStar", &GameData::guaranteedLimitedFourStar,
         [](GachaManager& g) -> bool& { return g.bannerCharacterProgress.guaranteedLimitedFourStar; }},
        {"guaranteedLightconeLimitedFiveStar", &GameData::guaranteedLightconeLimitedFiveStar,
         [](GachaManager& g) -> bool& { return g.bannerLightconeProgress.guaranteedLimitedFiveStar; }},
        {"guaranteedLightconeLimitedFourStar", &GameData::guaranteedLightconeLimitedFourStar,
         [](GachaManager& g) -> bool& { return g.bannerLightconeProgress.guaranteedLimitedFourStar; }},
    };
    return fields;
}

TEST(GachaManagerSaveMapping, EachFieldGoesToItsOwnPlaceBothWays) {
    // Distinct values, and one flag set at a time, so a swapped pair of fields shows.
    GameData source;
    // The manager is filled from this record and later saved into an empty one, so loading and
    // saving are both compared with the same numbers.
    for (std::size_t i = 0; i < IntFields().size(); ++i) source.*(IntFields()[i].field) = 100 + static_cast<int>(i);
    GachaManager loaded;
    loaded.LoadData(source);
    for (std::size_t i = 0; i < IntFields().size(); ++i)
        EXPECT_EQ(IntFields()[i].engineField(loaded), 100 + static_cast<int>(i)) << IntFields()[i].name;

    // A bool has only two values, so the four flags cannot all differ within one record. Setting
    // them in turn and checking all four each time shows a flag that lands in the wrong place or
    // in two places.
    for (const auto& flag : BoolFields()) {
        GameData one;
        one.*(flag.field) = true;
        GachaManager g;
        g.LoadData(one);
        // The address comparison is true only when the inner loop reaches the flag that was set;
        // the other three are expected to be false.
        for (const auto& other : BoolFields()) EXPECT_EQ(other.engineField(g), &other == &flag) << flag.name << " -> " << other.name;

        // A new record starts with its flags unset, so the one found set afterwards must have been
        // written by SaveData.
        GameData written;
        g.SaveData(written);
        for (const auto& other : BoolFields()) EXPECT_EQ(written.*(other.field), &other == &flag) << flag.name << " -> " << other.name;
    }

    GameData written;
    loaded.SaveData(written);
    for (const auto& f : IntFields()) EXPECT_EQ(written.*(f.field), source.*(f.field)) << f.name;
    // The rest of the record belongs to others.
    EXPECT_EQ(written.stellarJade, GameData().stellarJade);
    // The history stays empty because SaveData was handed a default record and is expected to
    // leave this part of it alone.
    EXPECT_TRUE(written.gachaHistory.empty());
}

// ---- One warp ----

// A fresh engine and the banners the rules are tried on; the curves are set per case.
class GachaManagerRoll : public ::testing::Test {
protected:
    // Seeding before each test makes its random results repeatable and independent of which tests
    // ran earlier.
    void SetUp() override { engine::Random::InitState(1234); }
    // GoogleTest builds a new fixture for each test and each parameter, so counters and flags do
    // not carry over between them. They do carry over between rolls inside one test.
    GachaManager gacha;
};

struct TrackCase {
    std::string name;
    friend void PrintTo(const TrackCase& c, std::ostream* os) { *os << c.name; }
    WarpType warpType;
    // The record and the curve are chosen separately because a regular banner combines the
    // character record with the light cone curve.
    bool characterRecord;
    bool characterCurve;
};

// WithParamInterface adds the parameter to a fixture that already derives from Test. TestWithParam
// would bring in a second Test base.
class PityTrackTest : public GachaManagerRoll, public ::testing::WithParamInterface<TrackCase> {};

TEST_P(PityTrackTest, BannerUsesItsRecordAndCurve) {
    const auto& c = GetParam();
    auto banner = MakeBanner("1.0_track", c.warpType, false);
    // These must be references: the test sets counters and curves through them, and Roll has to
    // see the changes in gacha itself.
    BannerProgress& own = c.characterRecord ? gacha.bannerCharacterProgress : gacha.bannerLightconeProgress;
    BannerProgress& other = c.characterRecord ? gacha.bannerLightconeProgress : gacha.bannerCharacterProgress;
    auto& ownCurve = c.characterCurve ? gacha.fiveStarCharacterRateCurve : gacha.fiveStarLightconeRateCurve;
    auto& otherCurve = c.characterCurve ? gacha.fiveStarLightconeRateCurve : gacha.fiveStarCharacterRateCurve;
    // With a rate of 0 and a four-star counter far from pity, no four-star can get in the way of
    // the expected three-star.
    gacha.fourStarRate = 0;
    // The four starting values all differ, so reading or raising the wrong counter gives a number
    // that does not match.
    own.fiveStarPityCounter = 3;
    own.fourStarPityCounter = 2;
    other.fiveStarPityCounter = 40;
    other.fourStarPityCounter = 7;

    // Only the other curve promises a five-star: the pull stays a three-star and counts on its own record.
    ownCurve = Flat(0);
    otherCurve = Flat(1);
    auto result = gacha.Roll(*banner);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->rarity, 3);
    EXPECT_EQ(own.fiveStarPityCounter, 4);
    EXPECT_EQ(own.fourStarPityCounter, 3);

    // Its own curve at 1: a five-star that resets its own record.
    std::swap(ownCurve, otherCurve);
    result = gacha.Roll(*banner);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->rarity, 5);
    EXPECT_EQ(own.fiveStarPityCounter, 0);
    // A five-star clears the four-star counter as well: it goes from 3 to 0, not on to 4.
    EXPECT_EQ(own.fourStarPityCounter, 0);

    EXPECT_EQ(other.fiveStarPityCounter, 40);
    EXPECT_EQ(other.fourStarPityCounter, 7);
    // The totals belong to the manager and not to a record. The two rolls here are one three-star
    // and one five-star.
    EXPECT_EQ(gacha.totalPulls, 2);
    EXPECT_EQ(gacha.threeStarsPulled, 1);
    EXPECT_EQ(gacha.fiveStarsPulled, 1);
}

INSTANTIATE_TEST_SUITE_P(Banners, PityTrackTest,
                         ::testing::Values(TrackCase{"Character", WarpType::CharacterWarp, true, true},
                                           TrackCase{"Lightcone", WarpType::LightconeWarp, false, false},
                                           TrackCase{"RegularSharesCharacterRecordWithLightconeCurve", WarpType::RegularWarp, true, false}),
                         CaseName());

// Roll raises the counter first and then reads the curve. Starting at 8, the first pull reads the
// curve at 9, where the chance is 0; the second reads it at 10, where it is 1.
TEST_F(GachaManagerRoll, CurveIsReadAtTheRaisedCounter) {
    auto banner = MakeBanner("1.0_curve", WarpType::CharacterWarp, false);
    // Certain only at 10: a pull from 9 reaches it, a pull from 8 does not.
    gacha.fiveStarCharacterRateCurve = {{1, 0}, {9, 0}, {10, 1}};
    // A pull that misses the five-star is then certain to be a four-star, which makes the first
    // result predictable.
    gacha.fourStarRate = 1;
    gacha.bannerCharacterProgress.fiveStarPityCounter = 8;
    EXPECT_EQ(gacha.Roll(*banner)->rarity, 4);
    // A four-star does not reset the five-star counter, and the second pull depends on that to
    // reach 10.
    EXPECT_EQ(gacha.bannerCharacterProgress.fiveStarPityCounter, 9);
    EXPECT_EQ(gacha.Roll(*banner)->rarity, 5);
}

struct NineCase {
    std::string name;
    friend void PrintTo(const NineCase& c, std::ostream* os) { *os << c.name; }
    float curveAtTen;
};

class BothCountersAtNineTest : public GachaManagerRoll, public ::testing::WithParamInterface<NineCase> {};

// With both counters at 9 the pull is the tenth, so a three-star is ruled out. If the curve roll
// fails, a second roll can still turn the four-star into a five-star.
TEST_P(BothCountersAtNineTest, PullIsAtLeastFourStarAndFiveStarWithTheExtraChance) {
    const float c = GetParam().curveAtTen;
    auto banner = MakeBanner("1.0_nine", WarpType::CharacterWarp, false);
    gacha.fiveStarCharacterRateCurve = {{1, 0}, {9, 0}, {10, c}, {1000, c}};
    // This shuts off ordinary four-stars, so those seen here come from pity alone.
    gacha.fourStarRate = 0;
    constexpr int TRIALS = 20000;
    int fives = 0;
    for (int i = 0; i < TRIALS; ++i) {
        // Both counters are put back before each roll, since the roll changes them. The trials are
        // thus repeats of the same situation, with the curve read at 10.
        gacha.bannerCharacterProgress.fiveStarPityCounter = 9;
        gacha.bannerCharacterProgress.fourStarPityCounter = 9;
        const auto result = gacha.Roll(*banner);
        ASSERT_GE(result->rarity, 4);
        ASSERT_EQ(gacha.bannerCharacterProgress.fourStarPityCounter, 0);
        if (result->rarity == 5) {
            ++fives;
            ASSERT_EQ(gacha.bannerCharacterProgress.fiveStarPityCounter, 0);
        } else {
            // A four-star leaves the five-star count running, from 9 to 10.
            ASSERT_EQ(gacha.bannerCharacterProgress.fiveStarPityCounter, 10);
        }
    }
    // The second chance applies only to the share that missed the curve. With 0.06 as the extra
    // chance, a curve of 0 gives 0.06 and a curve of 0.5 gives 0.5 + 0.5 * 0.06 = 0.53.
    const double expected = c + (1 - c) * GachaManager::FIVE_STAR_CHANCE_AT_FOUR_STAR_PITY;
    // This is the standard deviation of a proportion over TRIALS rolls. For an expected 0.06 it is
    // about 0.0017, so the allowed distance of four deviations is about 0.0067.
    const double sd = std::sqrt(expected * (1 - expected) / TRIALS);
    EXPECT_NEAR(static_cast<double>(fives) / TRIALS, expected, 4 * sd);
    EXPECT_EQ(gacha.threeStarsPulled, 0);
    EXPECT_EQ(gacha.fiveStarsPulled, fives);
    EXPECT_EQ(gacha.fourStarsPulled, TRIALS - fives);
}

INSTANTIATE_TEST_SUITE_P(Curves, BothCountersAtNineTest,
                         ::testing::Values(NineCase{"CurveZero", 0.0f}, NineCase{"CurveHalf", 0.5f}), CaseName());

struct GuaranteeCase {
    std::string name;
    friend void PrintTo(const GuaranteeCase& c, std::ostream* os) { *os << c.name; }
    WarpType warpType;
    // Either 5 or 4. It selects the flag that is watched, the curve that forces the tier and the
    // meaning of rate-up.
    int tier;
};

class GuaranteeTest : public GachaManagerRoll, public ::testing::WithParamInterface<GuaranteeCase> {};

// Sorts each roll into one of three outcomes by the flag before and after it. Set before means the
// guarantee was spent, set only afterwards means the 50/50 was lost, and clear both times means it
// was won.
TEST_P(GuaranteeTest, LostFiftyFiftySetsTheFlagAndTheNextIsRateUpWithoutAWin) {
    const auto& c = GetParam();
    auto banner = MakeBanner("1.0_limited", c.warpType, true);
    const bool lightcone = c.warpType == WarpType::LightconeWarp;
    BannerProgress& own = lightcone ? gacha.bannerLightconeProgress : gacha.bannerCharacterProgress;
    const BannerProgress& other = lightcone ? gacha.bannerCharacterProgress : gacha.bannerLightconeProgress;
    bool BannerProgress::*flag = c.tier == 5 ? &BannerProgress::guaranteedLimitedFiveStar : &BannerProgress::guaranteedLimitedFourStar;
    // Every pull lands on the tier under test.
    const auto curve = Flat(c.tier == 5 ? 1.0f : 0.0f);
    gacha.fiveStarCharacterRateCurve = gacha.fiveStarLightconeRateCurve = curve;
    // This has an effect only in the four-star cases; in the five-star cases the curve of 1
    // settles the pull first.
    gacha.fourStarRate = 1;
    // A banner has a single rate-up five-star but a list of rate-up four-stars, so the two tiers
    // need different tests.
    const auto isRateUp = [&](const std::shared_ptr<Item>& item) {
        return c.tier == 5 ? item == banner->rateUpFiveStar : Contains(banner->rateUpFourStar, item);
    };

    int losses = 0, guaranteed = 0;
    for (int i = 0; i < 400; ++i) {
        // The flag and the win count must be read before the roll, because Roll updates both.
        const bool before = own.*flag;
        const int winsBefore = gacha.numberOfWins;
        const auto result = gacha.Roll(*banner);
        ASSERT_TRUE(result);
        ASSERT_EQ(result->rarity, c.tier);
        if (before) {
            ++guaranteed;
            EXPECT_TRUE(isRateUp(result)) << i;
            EXPECT_FALSE(own.*flag) << i;
            EXPECT_EQ(gacha.numberOfWins, winsBefore) << i;
        } else if (own.*flag) {
            ++losses;
            EXPECT_FALSE(isRateUp(result)) << i;
            EXPECT_EQ(gacha.numberOfWins, winsBefore) << i;
        } else {
            EXPECT_TRUE(isRateUp(result)) << i;
            // Only a five-star 50/50 counts as a win.
            EXPECT_EQ(gacha.numberOfWins, winsBefore + (c.tier == 5 ? 1 : 0)) << i;
        }
    }
    // With even odds, and a guaranteed pull after each loss, about 133 of the 400 rolls should be
    // losses. The limit of 50 leaves wide room and still shows that losing does happen.
    EXPECT_GT(losses, 50);
    // Each loss is paid back by the next roll, so the counts match unless the last roll was a loss
    // whose guarantee is still waiting.
    EXPECT_EQ(guaranteed, losses - (own.*flag ? 1 : 0));
    EXPECT_FALSE(other.guaranteedLimitedFiveStar);
    EXPECT_FALSE(other.guaranteedLimitedFourStar);
    EXPECT_EQ(other.fiveStarPityCounter, 0);
}

INSTANTIATE_TEST_SUITE_P(Tracks, GuaranteeTest,
                         ::testing::Values(GuaranteeCase{"CharacterFiveStar", WarpType::CharacterWarp, 5},
                                           GuaranteeCase{"CharacterFourStar", WarpType::CharacterWarp, 4},
                                           GuaranteeCase{"LightconeFiveStar", WarpType::LightconeWarp, 5},
                                           GuaranteeCase{"LightconeFourStar", WarpType::LightconeWarp, 4}),
                         CaseName());

// A set of pointers counts distinct items, so its size equals the pool's only if the 200 rolls
// have met the whole pool. The curve of 1 makes them all five-stars.
TEST_F(GachaManagerRoll, StandardBannerDrawsFromTheWholePoolsAndCountsNoWin) {
    auto banner = MakeBanner("1.0_standard", WarpType::RegularWarp, false);
    gacha.fiveStarLightconeRateCurve = Flat(1);
    std::set<std::shared_ptr<Item>> seen;
    for (int i = 0; i < 200; ++i) seen.insert(gacha.Roll(*banner));
    EXPECT_EQ(seen.size(), banner->fiveStarPool.pool.size());
    EXPECT_EQ(gacha.numberOfWins, 0);
    EXPECT_FALSE(gacha.bannerCharacterProgress.guaranteedLimitedFiveStar);
}

// The random draws a warp takes, in the order of the rules: the curve roll, then the 0.06 roll or the
// four-star roll, then those of the acquire step.
struct DrawCase {
    std::string name;
    friend void PrintTo(const DrawCase& c, std::ostream* os) { *os << c.name; }
    bool limited;
    float curve;
    float fourStarRate;
    // A value of 9 makes the roll the tenth since the last four-star or better, which brings in
    // the pity path.
    int fourStarCounterBefore;
    bool guaranteeFive;
    bool guaranteeFour;
    int expectedRarity;  // 0: either
    int draws;           // for a five-star 50/50, the draws of a win (a loss adds the pool pick)
};

class DrawOrderTest : public GachaManagerRoll, public ::testing::WithParamInterface<DrawCase> {};

// Counts random draws as well as results, so adding or dropping a draw in Roll fails here even
// when the rarity is still right. The 20 seeds let paths with chance in them take different
// branches.
TEST_P(DrawOrderTest, TakesExactlyTheDrawsOfItsPath) {
    const auto& c = GetParam();
    auto banner = MakeBanner("1.0_draws", WarpType::CharacterWarp, c.limited);
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        gacha.fiveStarCharacterRateCurve = Flat(c.curve);
        gacha.fourStarRate = c.fourStarRate;
        std::shared_ptr<Item> result;
        bool lost = false;
        const int taken = warptest::DrawsTaken(seed, [&] {
            // The record is set again for each seed because the same manager is reused, and the
            // previous roll has changed its counters and perhaps its flags. The five-star counter
            // is left at its default, which does not matter with a flat curve.
            gacha.bannerCharacterProgress = {.fourStarPityCounter = c.fourStarCounterBefore,
                                             .guaranteedLimitedFiveStar = c.guaranteeFive,
                                             .guaranteedLimitedFourStar = c.guaranteeFour};
            result = gacha.Roll(*banner);
            // A 50/50 was lost if the guarantee is set now but was not set going in.
            lost = !c.guaranteeFive && gacha.bannerCharacterProgress.guaranteedLimitedFiveStar;
        });
        ASSERT_TRUE(result);
        if (c.expectedRarity) {
            EXPECT_EQ(result->rarity, c.expectedRarity) << seed;
        }
        const bool fiftyFifty = c.limited && result->rarity == 5 && !c.guaranteeFive;
        // For "FiveStarFiftyFifty" a win takes the curve roll and the 50/50, 2 draws in all, and a
        // loss takes a third to pick from the pool.
        EXPECT_EQ(taken, c.draws + (fiftyFifty && lost ? 1 : 0)) << seed;
    }
}

// A standard three-star takes 3 draws: curve, four-star roll and pool pick. A curve five-star
// skips the four-star roll and takes 2. A guaranteed five-star takes 1, as a single featured item
// leaves nothing to pick, while a guaranteed four-star still picks among several.
INSTANTIATE_TEST_SUITE_P(
    Paths, DrawOrderTest,
    ::testing::Values(DrawCase{"StandardThreeStar", false, 0, 0, 0, false, false, 3, 3},
                      DrawCase{"StandardFourStar", false, 0, 1, 0, false, false, 4, 3},
                      DrawCase{"StandardFiveStarFromTheCurve", false, 1, 0, 0, false, false, 5, 2},
                      // At four-star pity the four-star roll is not drawn.
                      DrawCase{"AtFourStarPity", false, 0, 0, 9, false, false, 0, 3},
                      DrawCase{"GuaranteedFiveStarTakesNoFiftyFifty", true, 1, 0, 0, true, false, 5, 1},
                      DrawCase{"FiveStarFiftyFifty", true, 1, 0, 0, false, false, 5, 2},
                      DrawCase{"GuaranteedFourStarPicksAmongTheFeatured", true, 0, 1, 0, false, true, 4, 3}),
    CaseName());

// ---- Scene values ----

TEST(GachaManagerValues, ShippedValuesMakeHardPityAtNinetyAndEighty) {
    const auto text = engine::Files::ReadResource("values/warp.json");
    ASSERT_TRUE(text.has_value());
    GachaManager gacha;
    // The curves and the rate are zeroed first, so the checks below can pass only with values that
    // came from the resource and not with built-in defaults.
    gacha.fiveStarCharacterRateCurve = gacha.fiveStarLightconeRateCurve = Flat(0);
    gacha.fourStarRate = 0;
    LogCapture log;
    gacha.ApplyValues(nlohmann::json::parse(*text));
    EXPECT_EQ(CountLevel(log, LogLevel::Warning), 0);
    // Hard pity is the first count at which the chance reaches 1, so each curve is tested on both
    // sides of that step: 89 and 90 for characters, 79 and 80 for light cones.
    EXPECT_LT(GachaManager::Evaluate(gacha.fiveStarCharacterRateCurve, 89), 1.0f);
    EXPECT_GE(GachaManager::Evaluate(gacha.fiveStarCharacterRateCurve, 90), 1.0f);
    EXPECT_LT(GachaManager::Evaluate(gacha.fiveStarLightconeRateCurve, 79), 1.0f);
    EXPECT_GE(GachaManager::Evaluate(gacha.fiveStarLightconeRateCurve, 80), 1.0f);
    EXPECT_GT(GachaManager::Evaluate(gacha.fiveStarCharacterRateCurve, 1), 0.0f);
    EXPECT_GT(gacha.fourStarRate, 0.0f);
    EXPECT_LT(gacha.fourStarRate, 1.0f);
}

// One bad value does not stop the others: the curve and the rate that cannot be read keep their
// defaults, while the light cone curve between them is still applied.
TEST(GachaManagerValues, MalformedValuesAreReportedAndKept) {
    GachaManager gacha;
    const auto before = gacha.fiveStarCharacterRateCurve;
    LogCapture log;
    // The character key lacks its value, the light cone keys are complete but in reverse order,
    // and the rate is text. Once sorted, the light cone keys run from 0 at 1 to 1 at 5, so time 3
    // lies halfway and gives 0.5.
    gacha.ApplyValues(nlohmann::json::parse(R"({"fiveStarCharacterRateCurve": {"keys": [{"time": 1}]},
                                               "fiveStarLightconeRateCurve": {"keys": [{"time": 5, "value": 1}, {"time": 1, "value": 0}]},
                                               "fourStarRate": "high"})"));
    EXPECT_EQ(gacha.fiveStarCharacterRateCurve.size(), before.size());
    EXPECT_FLOAT_EQ(gacha.fourStarRate, 0.051f);
    EXPECT_TRUE(HasLine(log, LogLevel::Warning,
                        "Warp value \"fiveStarCharacterRateCurve\" needs keys of time and value; keeping the default"));
    EXPECT_TRUE(HasLine(log, LogLevel::Warning, "Warp value \"fourStarRate\" is not a number; keeping the default"));
    // Keys out of order are put in order of time.
    EXPECT_FLOAT_EQ(GachaManager::Evaluate(gacha.fiveStarLightconeRateCurve, 3), 0.5f);
}

// ---- Banner buttons ----

TEST(GachaManagerButtons, SelectedBannerButtonsGrowAndTheOthersReturnToScaleOne) {
    GachaManager gacha;
    auto a = MakeBanner("1.0_a", WarpType::CharacterWarp, true);
    auto b = MakeBanner("1.1_b", WarpType::CharacterWarp, true);
    engine::GameObject first("a"), second("b"), alsoA("a2");
    // Banner a has two buttons, so scaling has to go by the banner a button carries and cannot
    // stop at the first match.
    gacha.bannerButtons = {{&first, a}, {&second, b}, {&alsoA, a}};
    int shown = 0;
    gacha.OnBannerShown.Subscribe([&](const BannerData& banner) {
        ++shown;
        // Comparing addresses shows that subscribers receive the selected banner object itself and
        // not a copy.
        EXPECT_EQ(&banner, b.get());
    });

    gacha.SetCurrentBanner(b);

    EXPECT_EQ(shown, 1);
    EXPECT_EQ(gacha.currentSelectedBanner, b);
    EXPECT_EQ(first.transform()->localScale, engine::Vector3::One());
    EXPECT_EQ(alsoA.transform()->localScale, engine::Vector3::One());
    // 1.125 is exactly representable as a float, so comparing for equality is sound here.
    EXPECT_EQ(second.transform()->localScale, (engine::Vector3{1.125f, 1.125f, 1.125f}));

    // Moving the selection back to a must enlarge both of its buttons and also shrink the one
    // enlarged before.
    gacha.SetBannerSelected(a.get());
    EXPECT_EQ(first.transform()->localScale, (engine::Vector3{1.125f, 1.125f, 1.125f}));
    EXPECT_EQ(alsoA.transform()->localScale, (engine::Vector3{1.125f, 1.125f, 1.125f}));
    EXPECT_EQ(second.transform()->localScale, engine::Vector3::One());
}

}  // namespace
