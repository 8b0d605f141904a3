/*
 * Checks how profile JSON becomes records and turns back into JSON, with no network involved. One
 * stored reply is read and checked field by field; small inline texts then pin single reading
 * rules and the errors for unfit input. The writing side is tested by serializing a default
 * record, by reading back serialized output, and by writing files into a temporary data folder.
 * The two table-driven tests pass a row's text to Deserialize and leave it to the row to say what
 * has to come out.
 */
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Files.h"
#include "game/profile/MihomoAPIHandler.h"
#include "tests/support/TempDataDir.h"

using H = MihomoAPIHandler;

namespace {

std::string Fixture() { return engine::Files::ReadText(GACHA_SOURCE_DIR "/tests/game/profile/fixtures/profile_reply.json").value(); }

// Collects the keys in iteration order, so comparing the result with a list checks order as well
// as content.
template <typename V>
std::vector<std::string> Keys(const H::OrderedMap<V>& map) {
    std::vector<std::string> keys;
    for (const auto& [k, v] : map) keys.push_back(k);
    return keys;
}

TEST(MihomoRecords, FixtureReadsWithTheKeyTable) {
    std::string error;
    const auto data = H::Deserialize(Fixture(), &error);
    ASSERT_TRUE(data) << error;
    // Player and Characters are optional, so they are asserted before being dereferenced; a failed
    // ASSERT leaves the test here.
    ASSERT_TRUE(data->Player);
    const auto& player = *data->Player;
    EXPECT_EQ(player.Uid, "800123456");  // a number on the wire
    EXPECT_EQ(player.Nickname, "Stelle");
    EXPECT_EQ(player.Level, 70);
    EXPECT_EQ(player.WorldLevel, 6);
    EXPECT_EQ(player.FinishAchievementNum, 412);
    EXPECT_EQ(player.AbyssFloor, 12);
    EXPECT_EQ(player.TowerLevelIndex, 8);
    ASSERT_EQ(player.showAvatarInfoList.size(), 2u);
    EXPECT_EQ(player.showAvatarInfoList[0].avatarId, "1102");
    EXPECT_EQ(player.showAvatarInfoList[0].EnergyType, 1);
    EXPECT_EQ(player.showAvatarInfoList[1].avatarId, "8002");
    ASSERT_TRUE(player.ProfilePictureAvatar);
    EXPECT_EQ(player.ProfilePictureAvatar->avatarId, "1005");
    EXPECT_EQ(player.ProfilePictureAvatar->EnergyType, 0);  // null leaves the default

    ASSERT_TRUE(data->Characters);
    ASSERT_EQ(data->Characters->size(), 3u);
    const auto& seele = (*data->Characters)[0];
    EXPECT_EQ(seele.AvatarID, "1102");  // "avatarId" in the reply
    EXPECT_EQ(seele.TalentIdList, (std::vector<std::string>{"110201", "110202"}));
    // The expected order is neither alphabetical nor numeric, so a sorting map would fail: as text
    // "20" would come first, and as numbers "5".
    EXPECT_EQ(Keys(seele.FightPropMap), (std::vector<std::string>{"2000", "20", "22", "5", "44"}));
    EXPECT_FLOAT_EQ(seele.FightPropMap[1].second, 0.672f);
    EXPECT_EQ(Keys(seele.SkillLevelMap), (std::vector<std::string>{"1102003", "1102001", "1102002"}));
    EXPECT_EQ(seele.SkillLevelMap[0].second, 12);
    EXPECT_EQ(Keys(seele.ProudSkillExtraLevelMaps), (std::vector<std::string>{"1102003", "1102002"}));
    EXPECT_FALSE(seele.Name);  // the snake-case model is not in the reply

    ASSERT_EQ(seele.EquipList.size(), 3u);
    const auto& weapon = seele.EquipList[0];
    EXPECT_EQ(weapon.itemId, "23001");
    ASSERT_TRUE(weapon.weapon && weapon.flat);
    // For a weapon entry reliquary stays an empty optional, and so do equipType and
    // reliquarySubstats in flat below.
    EXPECT_FALSE(weapon.reliquary);
    EXPECT_EQ(weapon.weapon->level, 80);
    EXPECT_EQ(weapon.weapon->promoteLevel, 6);
    EXPECT_EQ(Keys(weapon.weapon->affixMap), (std::vector<std::string>{"123001"}));
    EXPECT_EQ(weapon.flat->nameTextHashMap, "1452286426");
    EXPECT_EQ(weapon.flat->itemType, "ITEM_WEAPON");
    EXPECT_FALSE(weapon.flat->equipType);
    EXPECT_FALSE(weapon.flat->reliquarySubstats);
    ASSERT_TRUE(weapon.flat->weaponStats);
    ASSERT_EQ(weapon.flat->weaponStats->size(), 2u);
    EXPECT_EQ((*weapon.flat->weaponStats)[1].appendPropID, "FIGHT_PROP_CRITICAL");  // "appendPropId" in the reply
    EXPECT_FLOAT_EQ((*weapon.flat->weaponStats)[1].statValue, 0.18f);

    const auto& hands = seele.EquipList[1];
    ASSERT_TRUE(hands.reliquary && hands.flat);
    EXPECT_EQ(hands.reliquary->level, 15);
    EXPECT_EQ(hands.flat->nameTextHashMap, "3407306521");
    EXPECT_EQ(hands.flat->setNameTextMapHash, "2040573235");
    EXPECT_EQ(hands.flat->equipType, "EQUIP_BRACER");
    ASSERT_TRUE(hands.flat->reliquaryMainstat);
    EXPECT_EQ(hands.flat->reliquaryMainstat->mainPropId, "FIGHT_PROP_HP");
    // The main stat carries its property in mainPropId and leaves appendPropID empty, while the
    // sub-stats below use appendPropID.
    EXPECT_FALSE(hands.flat->reliquaryMainstat->appendPropID);
    ASSERT_TRUE(hands.flat->reliquarySubstats);
    ASSERT_EQ(hands.flat->reliquarySubstats->size(), 3u);
    EXPECT_EQ((*hands.flat->reliquarySubstats)[2].appendPropID, "FIGHT_PROP_SPEED");
    EXPECT_FLOAT_EQ((*hands.flat->reliquarySubstats)[2].statValue, 6.0f);

    const auto& feet = seele.EquipList[2];
    EXPECT_FALSE(feet.flat->setNameTextMapHash);
    ASSERT_TRUE(feet.flat->reliquarySubstats);
    // Present but empty, unlike the weapon above, whose reliquarySubstats is absent: the optional
    // list keeps the two apart.
    EXPECT_TRUE(feet.flat->reliquarySubstats->empty());

    const auto& trailblazer = (*data->Characters)[1];
    EXPECT_EQ(trailblazer.AvatarID, "8002");
    EXPECT_EQ(Keys(trailblazer.SkillLevelMap), (std::vector<std::string>{"800201", "800204", "800202"}));
    EXPECT_TRUE(trailblazer.ProudSkillExtraLevelMaps.empty());
    EXPECT_TRUE(trailblazer.EquipList.empty());

    const auto& third = (*data->Characters)[2];
    EXPECT_TRUE(third.TalentIdList.empty());
    EXPECT_TRUE(third.ProudSkillExtraLevelMaps.empty());  // null leaves the empty map
    EXPECT_EQ(third.EquipList.at(0).weapon->affixMap.at(0).second, 3);
}

// One reading rule: json goes through Deserialize and check gets the finished record. If reading
// fails, the test stops at its ASSERT and check does not run.
struct KeyCase {
    const char* name;
    const char* json;
    std::function<void(const H::PlayerHsrData&)> check;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name instead of its
// bytes.
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class MihomoKeyTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(MihomoKeyTest, ReadsKeysAsTheTableSays) {
    std::string error;
    const auto data = H::Deserialize(GetParam().json, &error);
    ASSERT_TRUE(data) << error;
    GetParam().check(*data);
}

// "avatarID":"a" beats the earlier "avatarId":"b", so an exact key wins even when it comes second;
// without one, a match that ignores letter case is enough. Keys in the text can differ from field
// names: AbyssFloor is read from "Abyss Floor", and ProudSkillExtraLevelMaps from the singular
// key, so of the two maps given just the one holding "2" arrives. Numbers go into text fields as
// decimal text, and 70.0 goes into an integer because it is whole.
INSTANTIATE_TEST_SUITE_P(
    Keys, MihomoKeyTest,
    ::testing::Values(
        KeyCase{"EmptyObjectLeavesBothAbsent", "{}",
                [](const auto& d) {
                    EXPECT_FALSE(d.Player);
                    EXPECT_FALSE(d.Characters);
                }},
        KeyCase{"AbyssFloorWithTheBlank", R"({"playerInfo":{"Abyss Floor":9}})",
                [](const auto& d) { EXPECT_EQ(d.Player->AbyssFloor, 9); }},
        KeyCase{"AbyssFloorWithoutTheBlankIsIgnored", R"({"playerInfo":{"AbyssFloor":9,"abyssFloor":9}})",
                [](const auto& d) { EXPECT_EQ(d.Player->AbyssFloor, 0); }},
        KeyCase{"LetterCaseIsIgnored", R"({"PLAYERINFO":{"NickName":"Kai","WORLDLEVEL":3}})",
                [](const auto& d) {
                    EXPECT_EQ(d.Player->Nickname, "Kai");
                    EXPECT_EQ(d.Player->WorldLevel, 3);
                }},
        KeyCase{"ExactKeyWinsOverACaseVariant", R"({"avatarInfoList":[{"avatarId":"b","avatarID":"a"}]})",
                [](const auto& d) { EXPECT_EQ(d.Characters->at(0).AvatarID, "a"); }},
        KeyCase{"NumbersIntoTextBecomeDecimalText", R"({"playerInfo":{"uid":100000001,"nickname":1.5}})",
                [](const auto& d) {
                    EXPECT_EQ(d.Player->Uid, "100000001");
                    EXPECT_EQ(d.Player->Nickname, "1.5");
                }},
        KeyCase{"NullsLeaveTheDefaults",
                R"({"playerInfo":{"uid":null,"level":null,"showAvatarInfoList":null,"profilePicture":null},"avatarInfoList":null})",
                [](const auto& d) {
                    // Null acts like a missing key: optionals stay empty, the number stays 0 and
                    // the list has no entries.
                    EXPECT_FALSE(d.Player->Uid);
                    EXPECT_EQ(d.Player->Level, 0);
                    EXPECT_TRUE(d.Player->showAvatarInfoList.empty());
                    EXPECT_FALSE(d.Player->ProfilePictureAvatar);
                    EXPECT_FALSE(d.Characters);
                }},
        KeyCase{"IntegerRangeEndsRead", R"({"playerInfo":{"level":2147483647,"worldLevel":-2147483648}})",
                [](const auto& d) {
                    EXPECT_EQ(d.Player->Level, 2147483647);
                    // Written as a subtraction because 2147483648 does not fit in a 32-bit int, so
                    // the negated literal would have a wider type.
                    EXPECT_EQ(d.Player->WorldLevel, -2147483647 - 1);
                }},
        KeyCase{"IntegralFloatIntoAnInteger", R"({"playerInfo":{"level":70.0}})",
                [](const auto& d) { EXPECT_EQ(d.Player->Level, 70); }},
        KeyCase{"ProudSkillKeyIsSingular",
                R"({"avatarInfoList":[{"proudSkillExtraLevelMaps":{"1":1},"proudSkillExtraLevelMap":{"2":2}}]})",
                [](const auto& d) { EXPECT_EQ(Keys(d.Characters->at(0).ProudSkillExtraLevelMaps), std::vector<std::string>{"2"}); }},
        KeyCase{"SnakeCaseRecordsReadWhenPresent",
                R"({"avatarInfoList":[{"name":"Seele","element":{"name":"Quantum"},"relics":[{"type":3,"main_affix":{"name":"ATK"},"sub_affix":[{"name":"SPD","type":"SpeedDelta","count":2}]}]}]})",
                [](const auto& d) {
                    const auto& c = d.Characters->at(0);
                    EXPECT_EQ(c.Name, "Seele");
                    EXPECT_EQ(c.Element->Name, "Quantum");
                    EXPECT_EQ(c.Relics.at(0).Type, 3);
                    EXPECT_EQ(c.Relics.at(0).MainAffix->Name, "ATK");
                    EXPECT_EQ(c.Relics.at(0).SubAffix.at(0).Count, 2);
                    EXPECT_EQ(c.Relics.at(0).SubAffix.at(0).Type, "SpeedDelta");
                }}),
    [](const auto& p) { return std::string(p.param.name); });

struct BadReplyCase {
    const char* name;
    const char* text;
    const char* errorPart;  // empty: the literal null, which is no record without an error
};

void PrintTo(const BadReplyCase& c, std::ostream* os) { *os << c.name; }

class MihomoBadReplyTest : public ::testing::TestWithParam<BadReplyCase> {};

TEST_P(MihomoBadReplyTest, GivesNoRecord) {
    // A starting value that has to vanish: for the null row Deserialize must clear the text, not
    // just leave it alone.
    std::string error = "unset";
    EXPECT_FALSE(H::Deserialize(GetParam().text, &error));
    if (*GetParam().errorPart == '\0') EXPECT_TRUE(error.empty()) << error;
    else EXPECT_NE(error.find(GetParam().errorPart), std::string::npos) << error;
}

// The integer rows reach past both ends of the 32-bit range. 18446744073709551615 is the largest
// unsigned 64-bit value; cast to a signed type it would become -1, which lies inside the range, so
// it has to be caught as unsigned. 1.5 fails where 70.0 above passes. For text in an integer field
// the message names the outer key and then the inner one, "playerInfo" before "level".
INSTANTIATE_TEST_SUITE_P(
    Replies, MihomoBadReplyTest,
    ::testing::Values(BadReplyCase{"LiteralNull", "null", ""},
                      BadReplyCase{"NotJson", "<html>busy</html>", "parse error"},
                      BadReplyCase{"Truncated", R"({"playerInfo": {"nickname": "cut)", "parse error"},
                      BadReplyCase{"Array", "[]", "expected an object"},
                      BadReplyCase{"TextForAnInteger", R"({"playerInfo":{"level":"high"}})", "\"playerInfo\": \"level\""},
                      BadReplyCase{"FractionForAnInteger", R"({"playerInfo":{"level":1.5}})", "32-bit integer"},
                      BadReplyCase{"IntegerOutOfRange", R"({"playerInfo":{"level":5000000000}})", "32-bit integer"},
                      BadReplyCase{"UnsignedAboveTheSignedRange", R"({"playerInfo":{"level":18446744073709551615}})",
                                   "32-bit integer"},
                      BadReplyCase{"NegativeOutOfRange", R"({"playerInfo":{"level":-5000000000}})", "32-bit integer"},
                      BadReplyCase{"ObjectForAList", R"({"avatarInfoList":{}})", "expected an array"},
                      BadReplyCase{"ObjectForText", R"({"playerInfo":{"uid":{}}})", "expected text"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(MihomoRecords, SerializedFormCarriesEveryKeyWithItsDefault) {
    H::PlayerHsrData data;
    // Puts one default character into a list that starts out absent; Player is left empty and has
    // to appear as null.
    data.Characters.emplace().emplace_back();
    // ordered_json keeps the keys as they stand in the text, whereas plain nlohmann::json would
    // sort them and spoil the check for the first key.
    const auto json = nlohmann::ordered_json::parse(H::Serialize(data));
    EXPECT_TRUE(json.at("playerInfo").is_null());
    const auto& character = json.at("avatarInfoList").at(0);
    EXPECT_TRUE(character.at("avatarID").is_null());
    EXPECT_EQ(character.at("fightPropMap"), nlohmann::ordered_json::object());
    EXPECT_TRUE(character.at("name").is_null());
    EXPECT_EQ(character.at("level"), 0);
    EXPECT_EQ(character.at("rank_icons"), nlohmann::ordered_json::array());
    EXPECT_EQ(character.at("relic_sets"), nlohmann::ordered_json::array());
    EXPECT_TRUE(character.at("light_cone").is_null());
    std::vector<std::string> keys;
    for (const auto& [k, v] : character.items()) keys.push_back(k);
    EXPECT_EQ(keys.front(), "avatarID");
    // Adding or removing a serialized character field changes this count, so the two have to
    // change together.
    EXPECT_EQ(keys.size(), 24u);
}

TEST(MihomoRecords, ReserializingKeepsValuesAndOrder) {
    // The fixture is not compared directly, because reading can change a value's form: its uid is
    // a number there and text after one pass. From then on the output has to be stable.
    const auto first = H::Serialize(*H::Deserialize(Fixture()));
    const auto second = H::Serialize(*H::Deserialize(first));
    EXPECT_EQ(first, second);
    const auto json = nlohmann::ordered_json::parse(first);
    const auto& skills = json.at("avatarInfoList").at(0).at("skillLevelMap");
    EXPECT_EQ(skills.begin().key(), "1102003");
    // An exact comparison of doubles: the text has to read 0.672. A float widened to double before
    // printing would give about 0.67199999 and fail.
    EXPECT_EQ(json.at("avatarInfoList").at(0).at("fightPropMap").at("20"), 0.672);
    EXPECT_EQ(json.at("playerInfo").at("Abyss Floor"), 12);
}

TEST(MihomoRecords, WriteToFileReplacesAPlainFileOnly) {
    testsupport::TempDataDir dir;
    ASSERT_TRUE(H::writeToFile("raw.json", "old"));
    // The second write has to replace the first, and its non-ASCII character has to come back as
    // the same UTF-8 bytes.
    ASSERT_TRUE(H::writeToFile("raw.json", "new ✦"));
    EXPECT_EQ(engine::Files::ReadText(dir.File("raw.json")), "new ✦");
    // The name has to be a plain file name: one with a folder in it, an empty one and the parent
    // folder are refused.
    for (const char* name : {"../raw.json", "sub/raw.json", "", ".."}) {
        // Declared inside the loop so that a message from the previous name cannot pass for this
        // one.
        std::string error;
        EXPECT_FALSE(H::writeToFile(name, "x", &error)) << name;
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
