/*
 * Checks the rules GameData keeps by itself: starting balances, the history cap, and how adding
 * and removing items keeps the owned list, its index and the outfits in step. Tests that look at
 * outfits set up a TestCatalogue before the first addition, because the default pieces and the
 * lookup of a piece by ID both depend on it. The expected results are read partly from the public
 * lists and partly through the lookup methods, so the two views have to agree.
 */
#include "game/core/GameData.h"

#include <gtest/gtest.h>

#include "SaveTestSupport.h"
#include "TestCatalogue.h"

using engine::LogLevel;

namespace {

// Reduces pieces to their IDs, so one comparison covers both content and order. Each pointer is
// dereferenced, so a lookup has to leave out a piece it cannot find and not return null for it.
std::vector<std::string> Ids(const std::vector<std::shared_ptr<CharacterClothing>>& pieces) {
    std::vector<std::string> ids;
    for (const auto& p : pieces) ids.push_back(p->itemID);
    return ids;
}

std::vector<std::string> HistoryNames(const GameData& data) {
    std::vector<std::string> names;
    for (const auto& h : data.gachaHistory) names.push_back(h.itemName);
    return names;
}

}  // namespace

TEST(GameData, NewRecordHoldsTheStartingBalancesAndNothingElse) {
    const GameData data;
    // These three balances are the ones that start above zero; the numbers in the loop below start
    // at zero.
    EXPECT_EQ(data.starRailSpecialPass, 100);
    EXPECT_EQ(data.stellarJade, 10000);
    EXPECT_EQ(data.miniGameTicket, 5);
    for (int v : {data.starRailPass, data.goldenTrash, data.fiveStarPityCounter, data.fourStarPityCounter,
                  data.fiveStarLightconePityCounter, data.fourStarLightconePityCounter, data.totalPulls,
                  data.fiveStarsPulled, data.fourStarsPulled, data.threeStarsPulled, data.numberOfWins,
                  data.flappyBirdHighscore})
        EXPECT_EQ(v, 0);
    for (bool b : {data.isCreator, data.hasReceivedFirstTimeLoginReward, data.guaranteedLimitedFiveStar,
                   data.guaranteedLimitedFourStar, data.guaranteedLightconeLimitedFiveStar,
                   data.guaranteedLightconeLimitedFourStar})
        EXPECT_FALSE(b);
    EXPECT_TRUE(data.obtainedItems.empty());
    EXPECT_TRUE(data.gachaHistory.empty());
    EXPECT_TRUE(data.characterEquippedClothings.empty());
    EXPECT_TRUE(data.obtainedItemsDict.empty());
    EXPECT_TRUE(data.suikaHighscores.empty());
}

TEST(GameData, AddingAnOwnedItemRaisesItsQuantityByOneWhateverTheArgumentSays) {
    GameData data;
    data.AddItemObtained(ObtainedItem("lc_1", ItemType::Lightcone));
    ObtainedItem second("lc_1", ItemType::Lightcone);
    // The 5 must have no effect: the entry goes from 1 to 2, not to 6.
    second.quantity = 5;
    data.AddItemObtained(second);

    ASSERT_EQ(data.obtainedItems.size(), 1u);
    EXPECT_EQ(data.obtainedItems[0].quantity, 2);
    EXPECT_TRUE(data.HasObtainedItem("lc_1"));
    ASSERT_NE(data.GetObtainedItem("lc_1"), nullptr);
    EXPECT_EQ(data.GetObtainedItem("lc_1")->quantity, 2);
}

TEST(GameData, FirstCopyOfACharacterIsDressedInItsOwnOutfitAndLaterCopiesOnlyCount) {
    TestCatalogue catalogue;
    catalogue.AddCharacter("char_kafka", "Kafka", {"kafka_body", "kafka_head"});
    LogCapture log;
    GameData data;

    data.AddItemObtained(ObtainedItem("char_kafka", ItemType::Character));
    data.AddItemObtained(ObtainedItem("char_kafka", ItemType::Character));

    // Two additions but one outfit: the second copy raises the quantity and creates nothing.
    ASSERT_EQ(data.characterEquippedClothings.size(), 1u);
    EXPECT_EQ(data.characterEquippedClothings[0].characterID, "char_kafka");
    EXPECT_EQ(data.characterEquippedClothings[0].clotheIDs, (std::vector<std::string>{"kafka_body", "kafka_head"}));
    EXPECT_EQ(data.GetObtainedItem("char_kafka")->quantity, 2);
    EXPECT_TRUE(HasLine(log, LogLevel::Log, "Created default clothings for: Kafka"));
    // The outfit stores IDs only; this call turns them into catalogue pieces and keeps their
    // stored order.
    EXPECT_EQ(Ids(data.GetEquippedClothings("char_kafka")), (std::vector<std::string>{"kafka_body", "kafka_head"}));
}

// Ownership does not depend on the catalogue. The item is recorded, no outfit is made, and the
// outfit lookup returns an empty list.
TEST(GameData, CharacterUnknownToTheCatalogueIsAddedWithoutAnOutfit) {
    TestCatalogue catalogue;
    GameData data;
    data.AddItemObtained(ObtainedItem("char_missing", ItemType::Character));
    EXPECT_TRUE(data.HasObtainedItem("char_missing"));
    EXPECT_TRUE(data.characterEquippedClothings.empty());
    EXPECT_TRUE(data.GetEquippedClothings("char_missing").empty());
}

TEST(GameData, CharacterRemovedAndObtainedAgainGetsASecondOutfitAndLookupsUseTheFirst) {
    TestCatalogue catalogue;
    catalogue.AddCharacter("char_a", "A", {"a_body"});
    catalogue.AddPiece("costume_x");
    GameData data;
    data.AddItemObtained(ObtainedItem("char_a", ItemType::Character));
    // Makes the two outfits tell apart later: the first holds costume_x, while a newly created one
    // would hold a_body.
    data.characterEquippedClothings[0].clotheIDs = {"costume_x"};
    // Removing the only copy drops the owned item but leaves its outfit. The next addition
    // therefore counts as a first copy again and appends a second outfit for the same character.
    data.RemoveItemObtained(ObtainedItem("char_a", ItemType::Character), 1);
    data.AddItemObtained(ObtainedItem("char_a", ItemType::Character));

    EXPECT_EQ(data.characterEquippedClothings.size(), 2u);
    EXPECT_EQ(Ids(data.GetEquippedClothings("char_a")), std::vector<std::string>{"costume_x"});
}

TEST(GameData, OutfitPieceUnknownToTheCatalogueIsSkippedWithAWarningAndKept) {
    TestCatalogue catalogue;
    catalogue.AddCharacter("char_a", "A", {"a_body", "a_head"});
    GameData data;
    data.AddItemObtained(ObtainedItem("char_a", ItemType::Character));
    // The returned pointer leads into the record, so this changes the stored outfit. "gone" stands
    // between two known pieces to show that the lookup carries on after skipping it.
    data.GetCharacterEquippedClothing("char_a")->clotheIDs = {"a_body", "gone", "a_head"};
    LogCapture log;

    EXPECT_EQ(Ids(data.GetEquippedClothings("char_a")), (std::vector<std::string>{"a_body", "a_head"}));
    EXPECT_TRUE(HasLine(log, LogLevel::Warning, "Clothing ID gone not found in characterClothingDict for character char_a"));
    // The lookup only reads: the unknown ID stays in the record, so all three remain.
    EXPECT_EQ(data.GetCharacterEquippedClothing("char_a")->clotheIDs.size(), 3u);
}

struct RemoveCase {
    const char* name;
    int owned;
    int removed;
    int left;  // 0: gone from the list and the index
};

class GameDataRemove : public ::testing::TestWithParam<RemoveCase> {};

TEST_P(GameDataRemove, TakesCopiesAwayAndDropsTheEntryAtZeroOrBelow) {
    const auto c = GetParam();
    GameData data;
    // Copies are added one by one because an addition raises the quantity by one, whatever the
    // argument holds.
    for (int i = 0; i < c.owned; ++i) data.AddItemObtained(ObtainedItem("item_x", ItemType::Item));
    data.RemoveItemObtained(ObtainedItem("item_x", ItemType::Item), c.removed);
    if (c.left > 0) {
        ASSERT_NE(data.GetObtainedItem("item_x"), nullptr);
        EXPECT_EQ(data.GetObtainedItem("item_x")->quantity, c.left);
        EXPECT_TRUE(data.HasObtainedItem("item_x"));
    } else {
        EXPECT_EQ(data.GetObtainedItem("item_x"), nullptr);
        EXPECT_FALSE(data.HasObtainedItem("item_x"));
        // The item was the only one, so its key must be erased from the index; a key left with the
        // value false would fail here.
        EXPECT_TRUE(data.obtainedItemsDict.empty());
    }
}

// Three less one leaves 2. Two less five would be -3, which is handled like zero: the entry goes,
// and no negative quantity is stored.
INSTANTIATE_TEST_SUITE_P(Quantities, GameDataRemove,
                         ::testing::Values(RemoveCase{"LastCopy", 1, 1, 0}, RemoveCase{"OneOfThree", 3, 1, 2},
                                           RemoveCase{"MoreThanOwned", 2, 5, 0}),
                         CaseName());

TEST(GameData, RemovingAnItemNotOwnedWarnsAndChangesNothing) {
    GameData data;
    data.AddItemObtained(ObtainedItem("item_x", ItemType::Item));
    // A full copy taken beforehand lets the comparison at the end cover the whole record and not
    // just the item list.
    const GameData before = data;
    LogCapture log;
    data.RemoveItemObtained(ObtainedItem("item_y", ItemType::Item), 1);
    EXPECT_TRUE(HasLine(log, LogLevel::Warning, "Trying to remove an item that the player doesn't have"));
    EXPECT_EQ(data, before);
}

TEST(GameData, HistoryKeepsTheNewestThreeHundred) {
    GameData data;
    // Adds pull0 to pull300, one more than fits. New entries go to the back, so pull0 at the front
    // is the one dropped.
    for (int i = 0; i < 301; ++i) data.AddItemToGachaHistory(GachaHistoryItem("pull" + std::to_string(i), 3, WarpType::CharacterWarp));
    ASSERT_EQ(data.gachaHistory.size(), 300u);
    EXPECT_EQ(data.gachaHistory.front().itemName, "pull1");
    EXPECT_EQ(data.gachaHistory.back().itemName, "pull300");
}

TEST(GameData, OverlongHistoryFromAnOlderFileIsCutToThreeHundredByTheNextAddition) {
    GameData data;
    // Fills the list directly and so gets past the cap that AddItemToGachaHistory applies.
    for (int i = 0; i < 305; ++i) data.gachaHistory.emplace_back("old" + std::to_string(i), 3, WarpType::RegularWarp);
    data.AddItemToGachaHistory(GachaHistoryItem("new", 5, WarpType::LightconeWarp));
    const auto names = HistoryNames(data);
    ASSERT_EQ(names.size(), 300u);
    // 305 old entries and one new make 306, so the six oldest, old0 to old5, have to go in a
    // single addition.
    EXPECT_EQ(names.front(), "old6");
    EXPECT_EQ(names[298], "old304");
    EXPECT_EQ(names.back(), "new");
}

TEST(GameData, CountsEntriesNotCopies) {
    GameData data;
    data.AddItemObtained(ObtainedItem("char_a", ItemType::Character));
    data.AddItemObtained(ObtainedItem("char_a", ItemType::Character));
    data.AddItemObtained(ObtainedItem("char_b", ItemType::Character));
    data.AddItemObtained(ObtainedItem("costume_1", ItemType::Costume));
    data.AddItemObtained(ObtainedItem("lc_1", ItemType::Lightcone));
    // Three character copies were added, but char_a is one entry with quantity 2, so the count is
    // 2.
    EXPECT_EQ(data.GetNumerOfObtainedCharacters(), 2);
    EXPECT_EQ(data.GetNumerOfObtainedCostumes(), 1);
}

TEST(GameData, CopiesAreIndependentRecords) {
    GameData original;
    original.AddItemObtained(ObtainedItem("item_x", ItemType::Item));
    GameData copy = original;
    // Raises the quantity in the copy to 2; the original must stay at 1, so the item lists may not
    // be shared.
    copy.AddItemObtained(ObtainedItem("item_x", ItemType::Item));
    copy.stellarJade = 1;
    EXPECT_EQ(original.GetObtainedItem("item_x")->quantity, 1);
    EXPECT_EQ(original.stellarJade, 10000);
}
