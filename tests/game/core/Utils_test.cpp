/*
 * Checks the general helpers of Utils: random choice, text comparison and splitting, colour
 * parsing, number mapping, walks over a transform tree and the ordering of ids. Two separate
 * generators are involved: engine::Random for chance rolls and single picks, and
 * Utils::systemRandom for shuffles and multiple picks. Tests seed the one they need before
 * drawing, which makes their outcome repeatable. Helpers that report bad input are run with a
 * LogCapture alive, so both the fallback value and the message can be checked.
 */
#include "game/core/Utils.h"

#include <gtest/gtest.h>

#include <array>
#include <set>

#include "SaveTestSupport.h"
#include "game/catalogue/ItemType.h"
#include "game/catalogue/WarpType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"

using engine::LogLevel;

namespace {
// With this seed the shared generator's first closed-range draw is exactly 1.
constexpr uint32_t SEED_FIRST_DRAW_IS_ONE = 14784396;
}  // namespace

// The closed range can yield exactly 1, the one draw where a strict "draw below chance" test would
// fail a certain roll. The seed is set again before each roll so that both meet this draw; a
// chance of 0.999 must then lose.
TEST(UtilsRollChance, ACertainRollSucceedsEvenWhenTheDrawIsExactlyOne) {
    engine::Random::InitState(SEED_FIRST_DRAW_IS_ONE);
    // The seed is tied to the generator's algorithm. If that changes, the premise is gone and the
    // test skips instead of failing.
    if (engine::Random::Range(0.0f, 1.0f) != 1.0f) GTEST_SKIP() << "the shared generator no longer draws 1 first with this seed";
    engine::Random::InitState(SEED_FIRST_DRAW_IS_ONE);
    EXPECT_TRUE(Utils::RollChance(1.0f));
    engine::Random::InitState(SEED_FIRST_DRAW_IS_ONE);
    EXPECT_FALSE(Utils::RollChance(0.999f));
}

TEST(UtilsRollChance, DrawsExactlyOnceAndNeverSucceedsAtZero) {
    for (float p : {-1.0f, 0.0f, 0.3f, 1.0f, 5.0f}) {
        for (uint32_t seed = 1; seed <= 200; ++seed) {
            // The second draw is recorded first, then the seed is rewound and the roll made. If
            // the next draw equals the recorded one, the roll used up exactly one number, even for
            // chances at or beyond 0 and 1. Code that replays a seed depends on this.
            engine::Random::InitState(seed);
            engine::Random::Range(0.0f, 1.0f);
            const float second = engine::Random::Range(0.0f, 1.0f);
            engine::Random::InitState(seed);
            const bool hit = Utils::RollChance(p);
            ASSERT_EQ(engine::Random::Range(0.0f, 1.0f), second) << "p=" << p << " seed=" << seed;
            if (p <= 0.0f) {
                ASSERT_FALSE(hit);
            }
            if (p >= 1.0f) {
                ASSERT_TRUE(hit);
            }
        }
    }
}

// The empty value is the element type's default: an empty string for strings and 0 for int. Lists
// and arrays have their own warning texts.
TEST(UtilsRandom, EmptyCollectionsWarnAndGiveTheEmptyValue) {
    LogCapture log;
    EXPECT_EQ(Utils::GetRandomElement(std::vector<std::string>{}), "");
    EXPECT_TRUE(HasLine(log, LogLevel::Warning, "The list is null or empty."));
    EXPECT_EQ(Utils::GetRandomElement(std::array<int, 0>{}), 0);
    EXPECT_TRUE(HasLine(log, LogLevel::Warning, "The array is null or empty."));
}

TEST(UtilsRandom, RandomElementReachesEveryPositionAndNoOther) {
    engine::Random::InitState(7);
    const std::vector<int> list{10, 20, 30, 40};
    const std::array<int, 3> array{1, 2, 3};
    std::set<int> fromList, fromArray;
    // With 400 draws, missing one of four positions is practically impossible for a fair pick, and
    // the exact set comparison also catches an index past the end.
    for (int i = 0; i < 400; ++i) {
        fromList.insert(Utils::GetRandomElement(list));
        fromArray.insert(Utils::GetRandomElement(array));
    }
    EXPECT_EQ(fromList, (std::set<int>{10, 20, 30, 40}));
    EXPECT_EQ(fromArray, (std::set<int>{1, 2, 3}));
}

// The values in the list differ, so repeated values in the result would mean repeated positions.
// Asking for all five must give a reordering of the whole list, and asking for six gives no value
// at all, not a shorter list.
TEST(UtilsRandom, RandomElementsAreDistinctPositionsOrNoneWhenTooFew) {
    Utils::systemRandom.Seed(3);
    const std::vector<int> list{1, 2, 3, 4, 5};
    auto all = Utils::GetRandomElements(list, 5);
    ASSERT_TRUE(all.has_value());
    std::vector<int> sorted = *all;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, list);
    auto some = Utils::GetRandomElements(list, 3);
    ASSERT_TRUE(some.has_value());
    EXPECT_EQ(std::set<int>(some->begin(), some->end()).size(), 3u);
    EXPECT_EQ(list, (std::vector<int>{1, 2, 3, 4, 5}));

    LogCapture log;
    EXPECT_FALSE(Utils::GetRandomElements(list, 6).has_value());
    EXPECT_TRUE(HasLine(log, LogLevel::Error, "List does not contain enough elements."));
}

TEST(UtilsRandom, ShuffleIsRepeatableWithASeedAndReachesEveryOrder) {
    std::vector<int> a{1, 2, 3, 4, 5, 6}, b = a;
    Utils::systemRandom.Seed(11);
    Utils::ShuffleList(a);
    // Rewinding the generator to the same seed must reproduce the same order.
    Utils::systemRandom.Seed(11);
    Utils::ShuffleList(b);
    EXPECT_EQ(a, b);

    // Every order of three, the unchanged one included, so no element is forced to move.
    std::set<std::vector<int>> seen;
    // Three elements have 3! = 6 orders. A shuffle that forced each element to move could reach
    // just two of them.
    for (int i = 0; i < 600; ++i) {
        std::vector<int> v{1, 2, 3};
        Utils::ShuffleList(v);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 6u);
}

TEST(UtilsRandom, SwapByIndexAndByElement) {
    std::vector<int> ints{1, 2, 3};
    Utils::Swap(ints, 0, 2);
    EXPECT_EQ(ints, (std::vector<int>{3, 2, 1}));

    std::vector<std::string> names{"a", "b", "c", "a"};
    // Swapping by element uses the first match of each value: the "a" at index 0 trades places
    // with "c", and the "a" at index 3 stays. If either value is absent, the list is left as it
    // was.
    Utils::Swap(names, std::string("a"), std::string("c"));
    EXPECT_EQ(names, (std::vector<std::string>{"c", "b", "a", "a"}));
    Utils::Swap(names, std::string("b"), std::string("zzz"));
    EXPECT_EQ(names, (std::vector<std::string>{"c", "b", "a", "a"}));
}

struct DistanceCase {
    const char* name;
    const char* a;
    const char* b;
    int distance;
};

class UtilsLevenshtein : public ::testing::TestWithParam<DistanceCase> {};

// Checked in both directions because the distance must not depend on argument order. Counting
// UTF-16 units makes an accented letter one edit although it takes two UTF-8 bytes, while a
// character outside the basic plane is a surrogate pair and costs two.
TEST_P(UtilsLevenshtein, CountsEditsOverUtf16Units) {
    const auto& c = GetParam();
    EXPECT_EQ(Utils::LevenshteinDistance(c.a, c.b), c.distance);
    EXPECT_EQ(Utils::LevenshteinDistance(c.b, c.a), c.distance);
}

INSTANTIATE_TEST_SUITE_P(Pairs, UtilsLevenshtein,
                         ::testing::Values(DistanceCase{"Classic", "kitten", "sitting", 3},
                                           DistanceCase{"OneEmpty", "", "abc", 3}, DistanceCase{"BothEmpty", "", "", 0},
                                           DistanceCase{"CaseCounts", "Abc", "abc", 1},
                                           DistanceCase{"AccentIsOneUnit", "caf\xC3\xA9", "cafe", 1},
                                           DistanceCase{"AstralIsTwoUnits", "\xF0\x9F\x98\x80", "", 2}),
                         CaseName());

struct SimilarCase {
    const char* name;
    const char* a;
    const char* b;
    double threshold;
    bool similar;
};

class UtilsSimilar : public ::testing::TestWithParam<SimilarCase> {};

// The threshold is inclusive and case is ignored. Two differing characters out of ten leave a
// share of 0.8, which passes at 0.8 and fails at 0.81. Two empty strings count as equal, where a
// plain share would divide zero by zero.
TEST_P(UtilsSimilar, ComparesTheShareOfUnchangedCharacters) {
    const auto& c = GetParam();
    EXPECT_EQ(Utils::AreStringsSimilar(c.a, c.b, c.threshold), c.similar);
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, UtilsSimilar,
    ::testing::Values(SimilarCase{"CaseOnlyAtOne", "CRIT Rate", "crit rate", 1.0, true},
                      SimilarCase{"CaseOnlyOutsideAscii", "\xC3\x89LAN", "\xC3\xA9lan", 1.0, true},
                      SimilarCase{"TwoOfTenAtPointEight", "abcdefghij", "abcdefghXY", 0.8, true},
                      SimilarCase{"TwoOfTenAboveIt", "abcdefghij", "abcdefghXY", 0.81, false},
                      SimilarCase{"EqualEmpty", "", "", 1.0, true},
                      SimilarCase{"EmptyAgainstText", "", "abc", 0.1, false}),
    CaseName());

struct SplitCase {
    const char* name;
    const char* input;
    const char* output;
};

class UtilsSplit : public ::testing::TestWithParam<SplitCase> {};

// A capital at the very start gets no blank, but one after a lower-case start does. Capitals in a
// row are split one by one, so HPDelta becomes H P Delta. The two-byte capital in Caf\xC3\x89Noir
// must be moved as a whole, never cut between its bytes.
TEST_P(UtilsSplit, PutsABlankBeforeEachCapitalButTheFirst) {
    EXPECT_EQ(Utils::SplitStringByUpperCase(GetParam().input), GetParam().output);
}

INSTANTIATE_TEST_SUITE_P(Inputs, UtilsSplit,
                         ::testing::Values(SplitCase{"Words", "CritRateBoost", "Crit Rate Boost"},
                                           SplitCase{"LowerStart", "energyRegen", "energy Regen"},
                                           SplitCase{"Acronym", "HPDelta", "H P Delta"},
                                           SplitCase{"NonAscii", "Caf\xC3\x89Noir", "Caf \xC3\x89 Noir"},
                                           SplitCase{"Empty", "", ""}),
                         CaseName());

struct HexCase {
    const char* name;
    const char* hex;
    engine::Color color;
    const char* error;  // null: no error
};

class UtilsHex : public ::testing::TestWithParam<HexCase> {};

// A failed parse still returns a usable colour, so the log is what tells an error from a real
// black. Valid input must log no error.
TEST_P(UtilsHex, ParsesOrGivesOpaqueBlack) {
    const auto& c = GetParam();
    LogCapture log;
    const engine::Color got = Utils::HexToColor(c.hex);
    EXPECT_FLOAT_EQ(got.r, c.color.r);
    EXPECT_FLOAT_EQ(got.g, c.color.g);
    EXPECT_FLOAT_EQ(got.b, c.color.b);
    EXPECT_FLOAT_EQ(got.a, c.color.a);
    if (c.error) {
        EXPECT_TRUE(HasLine(log, LogLevel::Error, c.error));
    } else {
        EXPECT_EQ(CountLevel(log, LogLevel::Error), 0);
    }
}

constexpr const char* LENGTH_ERROR = "Invalid hex string length. Must be 6 or 8 characters.";
constexpr const char* DIGIT_ERROR = "Invalid hex string. Must hold only hexadecimal digits.";

// Six digits imply full alpha; with eight, the last pair is alpha, so 80 gives 128/255. One
// leading hash is dropped, which leaves seven characters of ##FF0000 and a length error. The
// string +1+1+1 has a valid length, but a number parser that accepts signs would read its pairs as
// 1, so digits are checked separately.
INSTANTIATE_TEST_SUITE_P(
    Strings, UtilsHex,
    ::testing::Values(HexCase{"RedHalfAlpha", "#FF000080", {1, 0, 0, 128 / 255.0f}, nullptr},
                      HexCase{"NoHashLowerCase", "00ff7f", {0, 1, 127 / 255.0f, 1}, nullptr},
                      HexCase{"FiveDigits", "#12345", {0, 0, 0, 1}, LENGTH_ERROR},
                      HexCase{"OnlyOneHashDropped", "##FF0000", {0, 0, 0, 1}, LENGTH_ERROR},
                      HexCase{"NotHex", "#GG0000", {0, 0, 0, 1}, DIGIT_ERROR},
                      HexCase{"SignInside", "+1+1+1", {0, 0, 0, 1}, DIGIT_ERROR}),
    CaseName());

// Halfway through 0 to 10 is halfway through 100 to 200, hence 150. Input outside the range is
// extrapolated, not clamped: -5 gives -0.5. A range of zero width would divide by zero and gives
// the output minimum.
TEST(UtilsNumbers, MapNumberScalesAndACollapsedRangeGivesOutMin) {
    EXPECT_FLOAT_EQ(Utils::MapNumber(5, 0, 10, 100, 200), 150);
    EXPECT_FLOAT_EQ(Utils::MapNumber(-5, 0, 10, 0, 1), -0.5f);
    EXPECT_FLOAT_EQ(Utils::MapNumber(3, 2, 2, 7, 9), 7);
}

TEST(UtilsNumbers, BetweenIncludesBothEnds) {
    EXPECT_TRUE(Utils::Between(1, 1, 3));
    EXPECT_TRUE(Utils::Between(3, 1, 3));
    EXPECT_FALSE(Utils::Between(4, 1, 3));
    EXPECT_TRUE(Utils::Between(0.5f, 0.5f, 0.5f));
    EXPECT_FALSE(Utils::Between(0.51f, 0.0f, 0.5f));
}

// The second argument is the origin the cell is offset from. The result keeps the origin's z of 5;
// the cell's own z of 2 is not added to it.
TEST(UtilsNumbers, CartToIsoPlacesACellOnTheIsometricGrid) {
    const engine::Vector3 p = Utils::CartToIso({3, 1, 2}, {10, 20, 5});
    EXPECT_FLOAT_EQ(p.x, 11.0f);
    EXPECT_FLOAT_EQ(p.y, 20.0f + 0.75f + 1.5f);
    EXPECT_FLOAT_EQ(p.z, 5.0f);
}

// The second argument is a bit index, not a mask: 0b1010 has bits 1 and 3 set. Bit 31, the sign
// bit, must work too. Indexes 32 and -1 are refused although -1 has all bits set, because shifting
// by such an amount is undefined in C++.
TEST(UtilsNumbers, CheckIfInMaskTestsOneBit) {
    EXPECT_TRUE(Utils::CheckIfInMask(0b1010, 1));
    EXPECT_FALSE(Utils::CheckIfInMask(0b1010, 2));
    EXPECT_TRUE(Utils::CheckIfInMask(static_cast<int>(0x80000000u), 31));
    EXPECT_FALSE(Utils::CheckIfInMask(-1, 32));
    EXPECT_FALSE(Utils::CheckIfInMask(-1, -1));
}

TEST(UtilsNumbers, GetCountsCountsEachDistinctItem) {
    const auto counts = Utils::GetCounts(std::vector<std::string>{"a", "b", "a", "c", "a"});
    EXPECT_EQ(counts, (std::map<std::string, int>{{"a", 3}, {"b", 1}, {"c", 1}}));
}

TEST(UtilsNumbers, GetNameOfEnumGivesTheMemberName) {
    EXPECT_EQ(Utils::GetNameOfEnum(ItemType::SuikaSkinPack), "SuikaSkinPack");
    EXPECT_EQ(Utils::GetNameOfEnum(WarpType::LightconeWarp), "LightconeWarp");
    // A number without a matching member gives an empty name.
    EXPECT_EQ(Utils::GetNameOfEnum(static_cast<ItemType>(42)), "");
}

// Two nodes share the name target, and their tags tell them apart. The runtime is a member, so it
// exists before SetUp creates objects.
class UtilsTree : public ::testing::Test {
protected:
    // root
    //   a
    //     target (first, deep)
    //   b
    //     target (second)
    //     c
    void SetUp() override {
        root = engine::CreateGameObject("root");
        auto* a = root->CreateChild("a");
        a->CreateChild("target")->tag = "deep";
        auto* b = root->CreateChild("b");
        b->CreateChild("target")->tag = "second";
        b->CreateChild("c");
    }
    engine::Runtime runtime;
    engine::GameObject* root = nullptr;
};

TEST_F(UtilsTree, FindDeepChildSearchesEachChildsSubtreeBeforeTheNextChild) {
    engine::Transform* found = Utils::FindDeepChild(root->transform(), "target");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->gameObject->tag, "deep");
    EXPECT_EQ(Utils::FindDeepChild(root->transform(), "c")->gameObject->parent()->name, "b");
    // The starting transform is not a candidate itself; just its descendants are searched.
    EXPECT_EQ(Utils::FindDeepChild(root->transform(), "root"), nullptr);
    EXPECT_EQ(Utils::FindDeepChild(root->transform(), "missing"), nullptr);
}

// From the root, the last child b comes first: its children c and target are detached, then b,
// then the target under a, then a. The root is not in the result.
TEST_F(UtilsTree, DetachAllChildrenRecursivelyGoesLastFirstAndDescendantsBeforeTheirParent) {
    const auto detached = Utils::DetachAllChildrenRecursively(root->transform());
    std::vector<std::string> order;
    for (auto* t : detached) {
        order.push_back(t->gameObject->name);
        EXPECT_EQ(t->gameObject->parent(), nullptr);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"c", "target", "b", "target", "a"}));
    EXPECT_EQ(root->childCount(), 0);
}

// Ids in the order a reader expects: case ignored first, bytes only to break a tie.
struct IdOrderCase {
    const char* name;
    const char* before;
    const char* after;
};

class UtilsIdOrder : public ::testing::TestWithParam<IdOrderCase> {};

TEST_P(UtilsIdOrder, IgnoresCaseFirstThenBreaksTiesByBytes) {
    const auto& c = GetParam();
    EXPECT_TRUE(Utils::IdLess(c.before, c.after));
    EXPECT_FALSE(Utils::IdLess(c.after, c.before));
}

// Plain byte order would put Stelle before beidou. The tie between Kafka and kafka is settled by K
// (0x4B) being below k (0x6B). The underscore (0x5F) lies between the two letter cases, so it
// sorts before Zed when letters are folded to lower case, but would sort after it if they were
// folded to upper case.
INSTANTIATE_TEST_SUITE_P(Pairs, UtilsIdOrder,
                         ::testing::Values(IdOrderCase{"LowerCaseBeforeALaterCapital", "beidou", "Stelle"},
                                           IdOrderCase{"CapitalBeforeALaterLowerCase", "Acheron", "kafka"},
                                           IdOrderCase{"SameLettersCapitalFirst", "Kafka", "kafka"},
                                           IdOrderCase{"PrefixFirst", "kaf", "Kafka"},
                                           IdOrderCase{"DigitsBeforeLetters", "1001", "a"},
                                           IdOrderCase{"PunctuationBeforeLettersOfEitherCase", "_x", "Zed"}),
                         CaseName());

// No id may come before itself; std::sort and ordered containers have undefined behaviour with a
// comparison that breaks this.
TEST(UtilsIdOrder, IsAStrictOrder) {
    for (const char* a : {"", "a", "A", "ab", "aB", "b"}) EXPECT_FALSE(Utils::IdLess(a, a)) << a;
}
