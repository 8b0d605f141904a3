/*
 * Saves known records through FileDataHandler, compares the bytes on disk with stored fixture
 * files, then loads them back and compares the result with the original. The byte comparison pins
 * the format, so a change in key order, spacing or escaping fails here even when the round trip
 * still works. Each case pairs a fixture with the function that makes its record, so a changed
 * FullRecord needs a changed fixture.
 */
#include "game/core/FileDataHandler.h"

#include <gtest/gtest.h>

#include "SaveTestSupport.h"

using supabase::QuillFramework::Scripts::SaveLoadSystem::FileDataHandler;

namespace {

// Built on the source folder, so the fixtures are found whatever the working directory is.
const std::string FIXTURES = GACHA_SOURCE_DIR "/tests/game/core/fixtures/";

// Every kind of member, with a name that needs escaping and one outside ASCII.
GameData FullRecord() {
    GameData d;
    d.isCreator = true;
    d.hasReceivedFirstTimeLoginReward = true;
    d.starRailPass = 12;
    d.starRailSpecialPass = 3;
    d.stellarJade = 160;
    d.goldenTrash = 42;
    d.miniGameTicket = 0;
    d.fiveStarPityCounter = 73;
    d.fourStarPityCounter = 9;
    d.guaranteedLimitedFiveStar = true;
    d.fiveStarLightconePityCounter = 11;
    d.fourStarLightconePityCounter = 2;
    d.guaranteedLightconeLimitedFourStar = true;
    // Kept consistent with the three counts below: 5 + 50 + 345 = 400.
    d.totalPulls = 400;
    d.fiveStarsPulled = 5;
    d.fourStarsPulled = 50;
    d.threeStarsPulled = 345;
    d.numberOfWins = 2;
    d.AddItemObtained(ObtainedItem("char_kafka", ItemType::Character));
    // Repeats the id just added, so the record covers how AddItemObtained treats a duplicate.
    d.AddItemObtained(ObtainedItem("char_kafka", ItemType::Character));
    d.AddItemObtained(ObtainedItem("lc_night", ItemType::Lightcone));
    d.AddItemObtained(ObtainedItem("costume_maid", ItemType::Costume));
    d.AddItemToGachaHistory(GachaHistoryItem("Kafka", 5, WarpType::CharacterWarp));
    d.AddItemToGachaHistory(GachaHistoryItem("\"Quoted\" Ségur", 4, WarpType::LightconeWarp));
    d.AddItemToGachaHistory(GachaHistoryItem("Trash", 3, WarpType::RegularWarp));
    d.characterEquippedClothings.emplace_back();
    d.characterEquippedClothings.back().characterID = "char_kafka";
    d.characterEquippedClothings.back().clotheIDs = {"kafka_body", "costume_maid"};
    // This second entry gets an id but no clothes, so an empty list is written and read back too.
    d.characterEquippedClothings.emplace_back();
    d.characterEquippedClothings.back().characterID = "char_naked";
    d.suikaHighscores = {1200, 800};
    d.flappyBirdHighscore = 17;
    return d;
}

struct GoldenCase {
    const char* name;
    const char* fixture;
    // A plain function pointer, which both FullRecord and a lambda without captures convert to.
    GameData (*make)();
};

class SaveFileGolden : public ::testing::TestWithParam<GoldenCase> {};

}  // namespace

TEST_P(SaveFileGolden, IsWrittenByteForByteAsTheFixtureAndReadsBackEqual) {
    const auto& c = GetParam();
    TempDataDir dir;
    FileDataHandler handler(dir.path(), "save.json");
    const GameData record = c.make();

    ASSERT_TRUE(handler.Save(record));
    const std::string written = ReadBytes(dir.File("save.json"));
    const std::string expected = ReadBytes(FIXTURES + c.fixture);
    // Stops with the fixture's name, where the comparison below would only print a long
    // difference.
    ASSERT_FALSE(expected.empty()) << "missing fixture " << c.fixture;
    EXPECT_EQ(written, expected);
    EXPECT_EQ(written.find('\r'), std::string::npos);
    // Searching backwards from position 0 can only match at the very start, so this says that the
    // file has no UTF-8 byte order mark.
    EXPECT_NE(written.rfind("\xEF\xBB\xBF", 0), 0u);

    const auto loaded = handler.Load();
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(*loaded, record);
}

INSTANTIATE_TEST_SUITE_P(Records, SaveFileGolden,
                         ::testing::Values(GoldenCase{"NewRecord", "new_save.json", [] { return GameData(); }},
                                           GoldenCase{"FullRecord", "full_save.json", FullRecord}),
                         CaseName());
