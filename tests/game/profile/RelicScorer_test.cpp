/*
 * Checks how relics are rated and how a character's stat preferences are found. Preferences come
 * from a JSON table; the scorer looks up a character's entry, scores a relic's sub-stats and main
 * stat against it and turns the score into a letter rank. The tests take these stages separately:
 * scoring gets hand-made preferences and needs no table, while lookup and loading use small tables
 * written here. The shipped table and the shortened stat names are covered at the end.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/profile/RelicScorer.h"
#include "game/profile/RelicSubStatUI.h"
#include "tests/support/LogCapture.h"

using H = MihomoAPIHandler;

namespace {

struct Sub {
    const char* name;
    const char* type;
    int count;
};

// Builds a relic with just the fields that scoring needs. Without a main stat MainAffix stays
// empty, which differs from having one with an unwanted name.
H::RelicInfo Relic(int type, std::optional<std::string> mainStat, std::vector<Sub> subs) {
    H::RelicInfo relic;
    relic.Type = type;
    if (mainStat) {
        relic.MainAffix.emplace();
        relic.MainAffix->Name = *mainStat;
    }
    for (const auto& s : subs) {
        H::SubAffixInfo sub;
        sub.Name = s.name;
        sub.Type = s.type;
        sub.Count = s.count;
        relic.SubAffix.push_back(sub);
    }
    return relic;
}

// The weights sit around the limit of 1: 0.9 falls just short and 1.5 lies above it. A weight
// admits a stat but doesn't multiply it: two rolls of percentage ATK at 1.5 rank as "B" (2), not
// as "A" (3).
CharacterStatRecommendation Preferences() {
    CharacterStatRecommendation r;
    r.characterName = "Seele";
    r.preferredStatsDict = {{"CRIT Rate", 1.0f}, {"Effect RES", 0.9f}, {"CRIT DMG", 1.0f}, {"ATK", 1.5f}, {"SPD", 1.0f}};
    return r;
}

struct RankCase {
    int score;
    const char* rank;
};

class RelicRankTest : public ::testing::TestWithParam<RankCase> {};

TEST_P(RelicRankTest, ScoreGivesRank) {
    EXPECT_EQ(RelicScorer::GetRankBasedOnScore(GetParam().score), GetParam().rank) << GetParam().score;
}

// The bands are 7 and up for S+, 5 to 6 for S, 3 to 4 for A, 2 for B, 1 for C, 0 for D and below 0
// for E. The cases take both ends of a band where it has two.
INSTANTIATE_TEST_SUITE_P(Scores, RelicRankTest,
                         ::testing::Values(RankCase{12, "S+"}, RankCase{7, "S+"}, RankCase{6, "S"}, RankCase{5, "S"},
                                           RankCase{4, "A"}, RankCase{3, "A"}, RankCase{2, "B"}, RankCase{1, "C"},
                                           RankCase{0, "D"}, RankCase{-1, "E"}, RankCase{-3, "E"}));

struct RelicCase {
    const char* name;
    H::RelicInfo relic;
    const char* rank;
};

void PrintTo(const RelicCase& c, std::ostream* os) { *os << c.name; }

class RelicScoreTest : public ::testing::TestWithParam<RelicCase> {};

TEST_P(RelicScoreTest, ScoresPreferredSubStatsAndTheMainStat) {
    // No table is loaded: ScoreRelic works from the preferences passed to it.
    RelicScorer scorer;
    auto preferences = Preferences();
    EXPECT_EQ(scorer.ScoreRelic(GetParam().relic, preferences), GetParam().rank);
}

// A preferred sub-stat adds its count, so 3 + 2 = 5 gives "S". Flat ATK adds half, rounded down: 3
// gives 1 ("C") and 1 gives 0 ("D"), while flat SPD adds all 3 ("A"). An unwanted or absent main
// stat costs 3 on the body, sphere and rope cases: 4 - 3 = 1 is "C", 3 - 3 = 0 is "D" and 0 - 3 =
// -3 is "E". Types 1 and 2, head and hands, lose nothing. The last case adds 4 + 3 + 1 = 8 for
// "S+".
INSTANTIATE_TEST_SUITE_P(
    Relics, RelicScoreTest,
    ::testing::Values(
        RelicCase{"TwoPreferredPercentages", Relic(1, "HP", {{"CRIT Rate", "CriticalChanceBase", 3}, {"CRIT DMG", "CriticalDamageBase", 2}}), "S"},
        RelicCase{"FlatCountsHalfRoundedDown", Relic(1, "HP", {{"ATK", "AttackDelta", 3}}), "C"},
        RelicCase{"FlatOfOneCountsNothing", Relic(1, "HP", {{"ATK", "AttackDelta", 1}}), "D"},
        RelicCase{"FlatSpeedCountsWhole", Relic(1, "HP", {{"SPD", "SpeedDelta", 3}}), "A"},
        RelicCase{"PercentAttackCountsWhole", Relic(1, "HP", {{"ATK", "AttackAddedRatio", 2}}), "B"},
        RelicCase{"UnpreferredSubStatsAddNothing", Relic(1, "HP", {{"Effect RES", "StatusResistanceBase", 5}, {"HP", "HPAddedRatio", 4}}), "D"},
        RelicCase{"BodyWithUnpreferredMainStat", Relic(3, "HP", {{"CRIT Rate", "CriticalChanceBase", 4}}), "C"},
        RelicCase{"BodyWithPreferredMainStat", Relic(3, "CRIT Rate", {{"CRIT Rate", "CriticalChanceBase", 4}}), "A"},
        RelicCase{"HeadNeverLosesForItsMainStat", Relic(1, "HP", {}), "D"},
        RelicCase{"HandsNeverLoseForTheirMainStat", Relic(2, "HP", {}), "D"},
        RelicCase{"RopeWithUnpreferredMainStatAlone", Relic(6, "Break Effect", {}), "E"},
        RelicCase{"SphereWithoutAMainStatLoses", Relic(5, std::nullopt, {{"SPD", "SpeedDelta", 3}}), "D"},
        RelicCase{"EverythingRolledRight", Relic(4, "SPD", {{"CRIT Rate", "CriticalChanceBase", 4}, {"CRIT DMG", "CriticalDamageBase", 3}, {"SPD", "SpeedDelta", 1}}), "S+"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(CharacterStatRecommendation, PreferredStatsHaveAWeightOfOneOrMoreInTableOrder) {
    auto preferences = Preferences();
    // The order is that of the table, not alphabetical, which would put ATK first.
    EXPECT_EQ(preferences.GetPreferredStats(), (std::vector<std::string>{"CRIT Rate", "CRIT DMG", "ATK", "SPD"}));
    EXPECT_TRUE(preferences.IsPreferredStat("CRIT DMG"));
    EXPECT_FALSE(preferences.IsPreferredStat("Effect RES"));  // 0.9
    // Stat names are matched with their letter case.
    EXPECT_FALSE(preferences.IsPreferredStat("crit dmg"));
}

// Seele appears twice with different stats, so a test can tell which entry was used. The three
// Trail Blazer entries differ by the word that the character's element selects.
constexpr const char* TABLE = R"([
  {"name": "Seele", "stats": {"CRIT Rate": 1.0}},
  {"name": "Dan Heng Imbibitor", "stats": {"CRIT DMG": 1.0}},
  {"name": "Trail Blazer Destruction", "stats": {"ATK": 1.0}},
  {"name": "Trail Blazer Preservation", "stats": {"DEF": 1.0}},
  {"name": "Trail Blazer Harmony", "stats": {"Break Effect": 1.0}},
  {"name": "Seele", "stats": {"SPD": 1.0}}
])";

// One lookup by name, and by element where the player's own character is concerned.
struct LookupCase {
    const char* name;
    std::optional<std::string> character;
    std::optional<std::string> element;
    const char* expected;  // empty: none
};

void PrintTo(const LookupCase& c, std::ostream* os) { *os << c.name; }

class RelicLookupTest : public ::testing::TestWithParam<LookupCase> {};

TEST_P(RelicLookupTest, FindsTheCharactersEntry) {
    RelicScorer scorer;
    scorer.LoadTable(std::string(TABLE));
    H::CharacterInfo character;
    character.Name = GetParam().character;
    // emplace returns the new element, so its name can be set at once. Without an element in the
    // case, the field stays empty.
    if (GetParam().element) character.Element.emplace().Name = GetParam().element;
    H::PlayerInfo player;
    // The Player cases use this nickname as the character's name, which is how the scorer
    // recognises the player's own character.
    player.Nickname = "Stelle";
    const auto* found = scorer.GetCharacterPreferredStats(character, player);
    if (*GetParam().expected == '\0') {
        EXPECT_EQ(found, nullptr);
    } else {
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->characterName, GetParam().expected);
    }
}

// A name equal to the nickname is replaced by the Trail Blazer entry for the element; Quantum has
// none, so "Stelle" is looked up as it is and finds nothing. Other names may match loosely: "Seel"
// is close enough, "seele" differs in case and "Imbibitor" is part of a longer entry. The empty
// name needs its own refusal, since an empty string is contained in any text.
INSTANTIATE_TEST_SUITE_P(
    Names, RelicLookupTest,
    ::testing::Values(LookupCase{"Exact", "Seele", std::nullopt, "Seele"},
                      LookupCase{"PlayerImaginary", "Stelle", "Imaginary", "Trail Blazer Harmony"},
                      LookupCase{"PlayerFire", "Stelle", "Fire", "Trail Blazer Preservation"},
                      LookupCase{"PlayerPhysical", "Stelle", "Physical", "Trail Blazer Destruction"},
                      LookupCase{"PlayerOtherElementKeepsTheNickname", "Stelle", "Quantum", ""},
                      LookupCase{"SimilarEnough", "Seel", std::nullopt, "Seele"},
                      LookupCase{"OtherLetterCase", "seele", std::nullopt, "Seele"},
                      LookupCase{"ContainedInAnEntry", "Imbibitor", std::nullopt, "Dan Heng Imbibitor"},
                      LookupCase{"NoMatch", "Bronya", std::nullopt, ""},
                      LookupCase{"NoName", std::nullopt, std::nullopt, ""},
                      LookupCase{"EmptyName", "", std::nullopt, ""}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(RelicScorer, LaterDuplicateWinsTheExactLookup) {
    RelicScorer scorer;
    scorer.LoadTable(std::string(TABLE));
    H::CharacterInfo seele;
    seele.Name = "Seele";
    // The empty player has no nickname to match, so the lookup goes by the name alone.
    auto* found = scorer.GetCharacterPreferredStats(seele, {});
    ASSERT_NE(found, nullptr);
    // The first Seele entry would give "CRIT Rate"; "SPD" shows that the second one replaced it.
    EXPECT_EQ(found->GetPreferredStats(), std::vector<std::string>{"SPD"});
}

// A table text that can't be used, or none at all, with the error it must log.
struct LoadCase {
    const char* name;
    std::optional<std::string> text;
    const char* logLine;
};

void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.name; }

class RelicTableLoadTest : public ::testing::TestWithParam<LoadCase> {};

TEST_P(RelicTableLoadTest, UnusableTableLeavesNoTable) {
    // Created before the load, so that it catches the error written there.
    testsupport::LogCapture log;
    RelicScorer scorer;
    scorer.LoadTable(GetParam().text);
    EXPECT_FALSE(scorer.preferredStatList);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, GetParam().logLine));
    H::CharacterInfo seele;
    seele.Name = "Seele";
    // A lookup after a failed load has to answer null, so callers can go on without ratings.
    EXPECT_EQ(scorer.GetCharacterPreferredStats(seele, {}), nullptr);
}

// A missing text has a message of its own; the other three share one. In the last case the JSON is
// valid but an entry lacks its stats, and that rejects the table as a whole.
INSTANTIATE_TEST_SUITE_P(
    Tables, RelicTableLoadTest,
    ::testing::Values(LoadCase{"Missing", std::nullopt, "Failed to load character recommended stat json"},
                      LoadCase{"NotJson", std::string("[{"), "Failed to read character recommended stat json"},
                      LoadCase{"NotAnArray", std::string(R"({"name":"Seele"})"), "Failed to read character recommended stat json"},
                      LoadCase{"EntryWithoutStats", std::string(R"([{"name":"Seele"}])"), "Failed to read character recommended stat json"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(RelicScorer, ShippedTableLoadsWhenTheScorerStarts) {
    testsupport::LogCapture log;
    RelicScorer scorer;
    scorer.Start();
    // Asserted because the list is dereferenced below.
    ASSERT_TRUE(scorer.preferredStatList);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Log, "Load character recommended stat json successfully"));
    // The lookup builds these names from the element, so the shipped table has to spell them
    // exactly this way.
    for (const char* name : {"Trail Blazer Destruction", "Trail Blazer Preservation", "Trail Blazer Harmony"})
        EXPECT_TRUE(scorer.preferredStatDict.count(name)) << name;
    EXPECT_GE(scorer.preferredStatList->size(), 6u);
    // An entry without a weight of 1 or more would leave its character with no preferred stat, and
    // no sub-stat could ever add to a score.
    for (auto& entry : *scorer.preferredStatList) EXPECT_FALSE(entry.GetPreferredStats().empty()) << entry.characterName;
}

TEST(RelicScorer, ALabelTheCatalogueLacksLeavesTheScorerWithoutATable) {
    testsupport::LogCapture log;
    RelicScorer scorer;
    // Set before Start, which uses the label to find the table. An unknown label ends in the same
    // error as a missing text.
    scorer.characterPreferredStatLabel = "no-such-label";
    scorer.Start();
    EXPECT_FALSE(scorer.preferredStatList);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Failed to load character recommended stat json"));
}

// Trailing words such as "Boost" give way to "%", while a name without them, like SPD, passes
// through unchanged.
TEST(RelicSubStatUI, StatNamesShortenForTheRow) {
    const std::pair<const char*, const char*> cases[] = {
        {"CRIT Rate Boost", "CRIT Rate%"},
        {"Energy Regeneration Rate", "Energy Regen%"},
        {"Outgoing Healing Boost", "Outgoing Healing%"},
        {"Quantum DMG Boost", "Quantum DMG%"},
        {"SPD", "SPD"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(RelicSubStatUI::DisplayStatName(in), out) << in;
}

}  // namespace
