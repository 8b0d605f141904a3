/*
 * Feeds small JSON tables to the relic scorer and to the equipment-name loader, then checks what
 * each keeps and what it logs. The refusal tests share one case struct: a malformed text goes in,
 * the optional table must stay empty, and the error log must hold the loader's own prefix followed
 * by the case's wording. Two plain tests give well-formed text, so a loader that refused
 * everything would fail too.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/profile/MihomoManager.h"
#include "game/profile/RelicScorer.h"
#include "tests/support/LogCapture.h"

// The profile viewer's shipped tables with a wrongly typed or out-of-range value: the table is refused
// with the entry and the field named, and nothing aborts or converts out of range.
namespace {

struct TableCase {
    // Becomes the end of the generated test name, so it must be unique within its suite and hold
    // just letters, digits or underscores.
    const char* title;
    const char* text;
    // The tail of the expected line; each test puts its loader's prefix in front, which lets both
    // suites use this struct.
    const char* logged;
};

class RelicTableTypes : public ::testing::TestWithParam<TableCase> {};

TEST_P(RelicTableTypes, AreRefusedWithTheEntryAndFieldNamed) {
    testsupport::LogCapture log;
    RelicScorer scorer;
    scorer.LoadTable(std::string(GetParam().text));
    // One bad entry costs the whole table: in WeightOutOfRange Seele's row is fine, yet Kafka's
    // 5.1e40, above the largest float of about 3.4e38, leaves no list.
    EXPECT_FALSE(scorer.preferredStatList);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, std::string("Failed to read character recommended stat json: ") + GetParam().logged))
        << GetParam().logged;
}

// An entry without a readable name is reported by its position, counted from 1; once the name is
// read, the message uses the name.
INSTANTIATE_TEST_SUITE_P(
    Relics, RelicTableTypes,
    ::testing::Values(TableCase{"NameNumber", R"([{"name": 5, "stats": {"SPD": 1}}])", "entry 1: field \"name\": expected text, not 5"},
                      TableCase{"StatsList", R"([{"name": "Seele", "stats": ["SPD"]}])", "\"Seele\": field \"stats\": expected an object"},
                      TableCase{"WeightText", R"([{"name": "Seele", "stats": {"SPD": "1"}}])", "\"Seele\": field \"stats.SPD\": expected a number"},
                      TableCase{"WeightOutOfRange", R"([{"name": "Seele", "stats": {"SPD": 1}}, {"name": "Kafka", "stats": {"ATK": 5.1e40}}])",
                                "\"Kafka\": field \"stats.ATK\": expected a number"},
                      TableCase{"EntryNotObject", R"([7])", "entry 1 needs a \"name\" and \"stats\""}),
    [](const auto& param) { return std::string(param.param.title); });

TEST(ProfileTables, RelicWeightsInRangeStillRead) {
    RelicScorer scorer;
    scorer.LoadTable(std::string(R"([{"name": "Seele", "stats": {"SPD": 1, "ATK": 0.5}}])"));
    ASSERT_TRUE(scorer.preferredStatList);
    EXPECT_EQ(scorer.preferredStatList->front().preferredStatsDict.size(), 2u);
}

class EquipmentNameTypes : public ::testing::TestWithParam<TableCase> {};

TEST_P(EquipmentNameTypes, AreRefusedWithTheHashNamed) {
    testsupport::LogCapture log;
    MihomoManager manager;
    manager.LoadEquipmentNames(std::string(GetParam().text));
    EXPECT_FALSE(manager.equipmentNameDictionary);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, std::string("Failed to read loc.json from Resources/enkaConfig: ") + GetParam().logged))
        << GetParam().logged;
}

INSTANTIATE_TEST_SUITE_P(Names, EquipmentNameTypes,
                         ::testing::Values(TableCase{"NameNumber", R"({"123": "Night", "456": 7})", "field \"456\": expected text, not 7"},
                                           TableCase{"NotObject", R"(["Night"])", "the table is not a JSON object"}),
                         [](const auto& param) { return std::string(param.param.title); });

TEST(ProfileTables, EquipmentNamesReadByHash) {
    MihomoManager manager;
    manager.LoadEquipmentNames(std::string(R"({"123": "Night on the Milky Way"})"));
    EXPECT_EQ(manager.EquipmentName("123"), "Night on the Milky Way");
}

}  // namespace
