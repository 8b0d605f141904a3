/*
 * Compares GameDataWriter::Write byte for byte with the JSON library's dump of the same record,
 * which makes the library the reference for layout, escapes and broken UTF-8. Each table case
 * builds one record, and the single test writes it both ways. A member added to only one of the
 * writer and GameDataJson::ToJson makes the texts differ.
 */
#include "game/core/GameDataWriter.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "game/core/GameDataJson.h"

namespace {

// The form the file has always had: the library's own indented dump.
std::string LibraryText(const GameData& d) {
    // Two spaces of indent, and non-ASCII text stays as UTF-8. The `replace` handler puts U+FFFD
    // in place of invalid bytes, where the default handler would throw.
    return GameDataJson::ToJson(d).dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// Puts the text in four places (item ID, history name, character ID and clothing ID), so each of
// these string members meets the same escapes.
GameData WithText(const std::string& text) {
    GameData d;
    d.AddItemObtained(ObtainedItem(text, ItemType::Costume));
    d.AddItemToGachaHistory(GachaHistoryItem(text, 4, WarpType::LightconeWarp));
    CharacterEquippedClothing outfit;
    outfit.characterID = text;
    outfit.clotheIDs = {text, "plain"};
    d.characterEquippedClothings.push_back(outfit);
    return d;
}

struct WriterCase {
    const char* name;
    std::function<GameData()> record;
};
// gtest finds this by argument lookup and prints the case name instead of the raw bytes of the
// struct.
void PrintTo(const WriterCase& c, std::ostream* os) { *os << c.name; }

class GameDataWriterTest : public testing::TestWithParam<WriterCase> {};

TEST_P(GameDataWriterTest, WritesTheSameBytesAsTheLibrary) {
    const GameData d = GetParam().record();
    EXPECT_EQ(GameDataWriter::Write(d), LibraryText(d));
}

INSTANTIATE_TEST_SUITE_P(
    Records, GameDataWriterTest,
    testing::Values(
        WriterCase{"NewRecord", [] { return GameData(); }},
        WriterCase{"Extremes",
                   [] {
                       GameData d;
                       d.stellarJade = INT_MAX;
                       d.goldenTrash = INT_MIN;
                       d.isCreator = true;
                       d.suikaHighscores = {0, -1, 12000};
                       d.flappyBirdHighscore = 7;
                       CharacterEquippedClothing bare;
                       bare.characterID = "nobody";
                       // `bare` has no clothing IDs, which covers an empty list nested inside an
                       // object.
                       d.characterEquippedClothings.push_back(bare);
                       return d;
                   }},
        WriterCase{"Full",
                   [] {
                       GameData d;
                       // Goes five past the cap, so the history is written at its full length.
                       for (int i = 0; i < GameData::GACHA_HISTORY_MAX + 5; ++i)
                           d.AddItemToGachaHistory(GachaHistoryItem("Result " + std::to_string(i), 3 + i % 3, static_cast<WarpType>(i % 3)));
                       // 60 additions over 40 IDs: item_0 to item_19 come round a second time.
                       for (int i = 0; i < 60; ++i) d.AddItemObtained(ObtainedItem("item_" + std::to_string(i % 40), static_cast<ItemType>(i % 6)));
                       return d;
                   }},
        WriterCase{"Escapes", [] { return WithText("q\"b\\s/\b\f\n\r\t\x01\x1f\x7f end"); }},
        // Far past the size the writer sets aside at first, so its buffer has to grow mid-string.
        WriterCase{"GrowsPastItsFirstGuess", [] { return WithText(std::string(5000, '\x01') + std::string(3000, '"') + "tail"); }},
        WriterCase{"Unicode", [] { return WithText("Stelle é 日本 🎉"); }},
        WriterCase{"Empty", [] { return WithText(""); }},
        WriterCase{"InvalidByte", [] { return WithText("bad \xff byte"); }},
        WriterCase{"TruncatedSequence", [] { return WithText("cut \xe6\x97"); }},
        WriterCase{"Overlong", [] { return WithText("over \xc0\xaf long"); }},
        WriterCase{"Surrogate", [] { return WithText("half \xed\xa0\x80 pair"); }},
        WriterCase{"PastTheLastCodePoint", [] { return WithText("big \xf4\x90\x80\x80"); }}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
