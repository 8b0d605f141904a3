/*
 * Feeds small hand-written JSON texts to BossBlindCatalogue::Parse and reads its three outputs
 * together: the returned list, the error text and the list of refusals. A spoiled boss must cost
 * only itself, so each test expects a list with one boss left and a refusal that names the
 * culprit.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/cards/BossBlindCatalogue.h"

namespace {

// One wrongly typed or out-of-range field in the second of two bosses: that boss is left out with the
// field named, the first still plays, nothing aborts.
struct Row {
    const char* title;
    const char* field;  // the second boss's spoiled field, as JSON text
    const char* why;
};

// Adds nothing of its own; it ties Row to the TEST_P below.
class BossRows : public ::testing::TestWithParam<Row> {};

TEST_P(BossRows, AreLeftOutWithTheFieldNamed) {
    // The row's field is spliced in after the second boss's name, so it must be one complete
    // "name":value pair with no trailing comma.
    const std::string text = std::string(R"({"bosses":[{"blindName":"The Hook","scoreMultiplier":2},{"blindName":"The Wall",)") +
                             GetParam().field + "}]}";
    std::string error;
    std::vector<std::string> refused;
    const auto bosses = BossBlindCatalogue::Parse(text, &error, &refused);
    // The list is dereferenced next, so a failed parse has to stop the test here.
    ASSERT_TRUE(bosses.has_value()) << error;
    ASSERT_EQ(bosses->size(), 1u);
    EXPECT_EQ(bosses->front().blindName, "The Hook");
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_NE(refused.front().find(std::string("boss The Wall refused: ") + GetParam().why), std::string::npos) << refused.front();
}

// Both wrapping integers are just over 2^32: cut to 32 bits, 4294967301 would read as 5 and
// 4294967297 as 1, both believable values. 5.1e40 fits a double but exceeds the largest float,
// about 3.4e38.
INSTANTIATE_TEST_SUITE_P(
    Bosses, BossRows,
    ::testing::Values(Row{"DescriptionNumber", R"("description":7)", "field \"description\": expected text, not 7"},
                      Row{"SpriteList", R"("bossSprite":["a"])", "field \"bossSprite\": expected text"},
                      Row{"RewardOutOfRange", R"("rewardAmount":5.1e40)", "field \"rewardAmount\": expected a whole number"},
                      Row{"RewardWraps", R"("rewardAmount":4294967301)", "field \"rewardAmount\": expected a whole number"},
                      Row{"MultiplierOutOfRange", R"("scoreMultiplier":5.1e40)", "field \"scoreMultiplier\": expected a number"},
                      Row{"MultiplierText", R"("scoreMultiplier":"2")", "field \"scoreMultiplier\": expected a number"},
                      Row{"AnteWraps", R"("minimumAnte":4294967297)", "field \"minimumAnte\": expected a whole number"},
                      Row{"AnteFraction", R"("minimumAnte":1.5)", "field \"minimumAnte\": expected a whole number"},
                      Row{"ActiveOnceText", R"("activeOnce":"no")", "field \"activeOnce\": expected true or false"}),
    [](const auto& param) { return std::string(param.param.title); });

// Refusals without a usable name count bosses from 1 in file order. The third entry shows that a
// blindName alone is enough for a boss.
TEST(BossBlindCatalogue, RowsThatAreNoBossAreLeftOutByNumber) {
    std::string error;
    std::vector<std::string> refused;
    const auto bosses = BossBlindCatalogue::Parse(R"({"bosses":[7,{"blindName":5},{"blindName":"The Hook"}]})", &error, &refused);
    ASSERT_TRUE(bosses.has_value()) << error;
    EXPECT_EQ(bosses->size(), 1u);
    ASSERT_EQ(refused.size(), 2u);
    EXPECT_NE(refused[0].find("boss 1 refused: field \"bosses\": expected an object, not 7"), std::string::npos) << refused[0];
    EXPECT_NE(refused[1].find("boss 2 refused: field \"blindName\": expected text, not 5"), std::string::npos) << refused[1];
}

}  // namespace
