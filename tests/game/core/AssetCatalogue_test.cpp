/*
 * Checks that a catalogue written by CatalogueFixture either loads with its references resolved or
 * fails with a message that points at the broken record. LoadLabel picks the asset type for a
 * label and Finish steps the load until it reports done, so most tests look at a finished
 * operation. Each BadCase row damages a fresh fixture before it is written, then looks for a piece
 * of text in the failure. The last two tests build records that refer to themselves and watch them
 * through weak pointers after the catalogue has gone.
 */
#include "game/core/AssetCatalogue.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "CatalogueFixture.h"
#include "game/catalogue/MinigameData.h"
#include "game/catalogue/SuikaSkinPack.h"
#include "game/catalogue/BannerData.h"
#include "game/catalogue/Character.h"
#include "game/catalogue/CharacterClothing.h"
#include "game/catalogue/Lightcone.h"

namespace {

// Takes the operation over and hands it back. The cap of 1000 steps keeps a load that never
// finishes from hanging the run: the loop ends and the caller sees IsDone() still false. An
// operation that is already done comes back without a step.
std::unique_ptr<AssetLoadOperation> Finish(std::unique_ptr<AssetLoadOperation> op) {
    for (int i = 0; i < 1000 && !op->IsDone(); ++i) op->Step(4);
    return op;
}

// The asset type is a template argument, so label text has to be mapped to it by hand. Any label
// not listed, such as "minigames", is loaded as MinigameData; a table row for a new label of
// another type needs its own branch here.
std::unique_ptr<AssetLoadOperation> LoadLabel(AssetCatalogue& catalogue, const std::string& label) {
    if (label == "characters") return Finish(catalogue.LoadAssets<Character>(label));
    if (label == "banners") return Finish(catalogue.LoadAssets<BannerData>(label));
    if (label == "suikaskins") return Finish(catalogue.LoadAssets<SuikaSkinPack>(label));
    if (label == "lightcones") return Finish(catalogue.LoadAssets<Lightcone>(label));
    if (label == "clothes") return Finish(catalogue.LoadAssets<CharacterClothing>(label));
    return Finish(catalogue.LoadAssets<MinigameData>(label));
}

TEST(AssetCatalogue, GoodFixtureLoadsEveryLabelAndResolvesReferences) {
    CatalogueFixture fixture;
    AssetCatalogue catalogue({fixture.Write(), false});
    catalogue.Open();
    // The streamed message is evaluated only when the check fails, that is when the list has an
    // entry, so front() is not called on an empty list.
    EXPECT_TRUE(catalogue.Problems().empty()) << catalogue.Problems().front();

    auto banners = LoadLabel(catalogue, "banners");
    ASSERT_TRUE(banners->Succeeded()) << banners->Failure();
    const auto list = banners->Results<BannerData>();
    // A wrong count must stop the test, because the lines below index into the list.
    ASSERT_EQ(list.size(), 2u);
    // The fixture's files hold plain ids; reading itemID through rateUpFiveStar shows that the id
    // was turned into a link to the loaded character.
    EXPECT_EQ(list[1]->rateUpFiveStar->itemID, "a_five");
    EXPECT_EQ(list[1]->fiveStarPool.pool.size(), 2u);
    EXPECT_EQ(list[1]->pullCurrency, CurrencyType::StarRailSpecialPass);
    EXPECT_EQ(list[0]->threeStarPool.pool[1]->itemType, ItemType::GoldenTrash);

    auto characters = LoadLabel(catalogue, "characters");
    ASSERT_TRUE(characters->Succeeded());
    // Plain auto copies the shared pointer, so the character does not depend on how long the list
    // returned by Results lives.
    const auto c = characters->Results<Character>().front();
    // The outfit is kept under another label, "outfits", so this also shows that loading
    // characters brings in the records they refer to. The null check has to stop the test before
    // the pointer is followed.
    ASSERT_TRUE(c->defaultClothes);
    EXPECT_EQ(c->defaultClothes->clothes.front()->itemID, "b_five.head");
    EXPECT_EQ(c->itemPreferences.front().item->itemID, "Gift");
    EXPECT_EQ(c->bodyType, BodyType::FemaleTall);
}

TEST(AssetCatalogue, ProgressClimbsInStepsAndEndsAtOne) {
    CatalogueFixture fixture;
    AssetCatalogue catalogue({fixture.Write(), false});
    // Open() is not called here or in the tests below: LoadAssets is expected to work without it.
    auto op = catalogue.LoadAssets<Character>("characters");
    float last = op->PercentComplete();
    int steps = 0;
    while (!op->IsDone()) {
        op->Step(1);
        ++steps;
        // Each value is compared with the one from the step before. A step may leave progress
        // where it was but may not lower it.
        EXPECT_GE(op->PercentComplete(), last);
        last = op->PercentComplete();
    }
    // Without this a load done in a single step would pass, and the comparison in the loop would
    // have shown next to nothing.
    EXPECT_GT(steps, 1);
    EXPECT_FLOAT_EQ(op->PercentComplete(), 1.0f);
}

// One broken rule each; the label that holds (or depends on) the broken record fails and says where.
struct BadCase {
    // Becomes the last part of the test name, so it must be unique in the table and made of
    // characters that GoogleTest accepts there, with no spaces or dots.
    const char* title;
    // Changes the fixture in memory; it has to run before Write().
    std::function<void(CatalogueFixture&)> breakIt;
    // The label to load, which need not be the one that was damaged: BrokenOutfitBehindCharacter
    // edits "outfits" and expects "characters" to fail.
    const char* failingLabel;
    // Searched for as a substring of Failure(), so a row may quote only the part that matters to
    // it.
    const char* fragment;
};

class AssetCatalogueRejects : public ::testing::TestWithParam<BadCase> {};

TEST_P(AssetCatalogueRejects, NamesFileRecordAndProblem) {
    const BadCase& c = GetParam();
    CatalogueFixture fixture;
    c.breakIt(fixture);
    AssetCatalogue catalogue({fixture.Write(), false});
    auto op = LoadLabel(catalogue, c.failingLabel);
    // Also catches a load that used up the steps Finish allows; a failed load still has to reach
    // the done state.
    ASSERT_TRUE(op->IsDone());
    EXPECT_FALSE(op->Succeeded());
    EXPECT_NE(op->Failure().find(c.fragment), std::string::npos) << op->Failure();
    // The asset type differs from row to row, so the list is asked for as void. It must be empty:
    // a failed load hands out no partial result.
    EXPECT_TRUE(op->Results<void>().empty());
    // A label that does not touch the broken record still loads.
    EXPECT_TRUE(LoadLabel(catalogue, "minigames")->Succeeded());
}

// Rows change as little as possible so that the expected rule is the one that trips. Erasing index
// 10 of 11 fruit skins leaves 10. In PreferredGiftWithoutOverloadEntry the id "GoldenTrash" is
// known, so the complaint is about the overload list and not about an unknown id. The number
// 4294967296 is 2 to the power 32, which would turn into 0 if cut to 32 bits, and 5.1e40 is beyond
// the largest float, about 3.4e38.
INSTANTIATE_TEST_SUITE_P(
    Table, AssetCatalogueRejects,
    ::testing::Values(
        BadCase{"EmptyPool", [](CatalogueFixture& f) { f.Asset("banners", "1.0_standard")["fourStarPool"]["pool"] = nlohmann::json::array(); },
                "banners", "banners.json: BannerData \"1.0_standard\": fourStarPool is empty"},
        BadCase{"FiveStarPoolOnlyRateUp", [](CatalogueFixture& f) { f.Asset("banners", "2.1_limited")["fiveStarPool"]["pool"] = {"a_five"}; },
                "banners", "BannerData \"2.1_limited\": fiveStarPool holds nothing besides rateUpFiveStar"},
        BadCase{"FourStarPoolOnlyFeatured", [](CatalogueFixture& f) { f.Asset("banners", "2.1_limited")["fourStarPool"]["pool"] = {"c_four"}; },
                "banners", "fourStarPool holds nothing outside rateUpFourStar"},
        BadCase{"UnknownPoolItem", [](CatalogueFixture& f) { f.Asset("banners", "2.1_limited")["threeStarPool"]["pool"].push_back("nope"); },
                "banners", "threeStarPool.pool: unknown id \"nope\""},
        BadCase{"TenFruitSkins", [](CatalogueFixture& f) { f.Asset("suikaskins", "Default")["fruitSkins"].erase(10); }, "suikaskins",
                "catalogue/suikaskins.json: SuikaSkinPack \"Default\": a fruit skin pack needs exactly 11 fruitSkins, found 10"},
        BadCase{"DuplicateItemId", [](CatalogueFixture& f) { f.File("lightcones")["assets"].push_back(f.Asset("lightcones", "lc_5")); },
                "lightcones", "duplicate itemID \"lc_5\" (first in catalogue/lightcones.json"},
        BadCase{"BrokenOutfitBehindCharacter", [](CatalogueFixture& f) { f.Asset("outfits", "Outfit a_five")["clothes"] = {"missing.piece"}; },
                "characters", "outfits.json: ClothingGroup \"Outfit a_five\": clothes: unknown id \"missing.piece\""},
        BadCase{"WrongKindOfReference", [](CatalogueFixture& f) { f.Asset("outfits", "Outfit b_five")["clothes"] = {"lc_5"}; }, "characters",
                "\"lc_5\" is a Lightcone, not a CharacterClothing"},
        BadCase{"PreferredGiftWithoutOverloadEntry",
                [](CatalogueFixture& f) { f.Asset("characters", "c_four")["itemPreferences"][0]["item"] = "GoldenTrash"; }, "characters",
                "Character \"c_four\": the gift \"GoldenTrash\" has no entry in the overload list"},
        BadCase{"UnknownEnumValue", [](CatalogueFixture& f) { f.Asset("characters", "a_four")["bodyType"] = "Giant"; }, "characters",
                "field \"bodyType\": \"Giant\" is not a known value"},
        BadCase{"UnreadableFile", [](CatalogueFixture& f) {
                    // The parsed entry is removed and raw text put in its place, because an object
                    // that is cut off halfway cannot be held as a JSON value.
                    f.files.erase("banners");
                    f.rawFiles["banners"] = "{ \"label\": \"banners\", ";
                }, "banners", "catalogue/banners.json: not valid JSON"},
        BadCase{"MissingLabel", [](CatalogueFixture& f) { f.files.erase("lightcones"); }, "lightcones",
                "no file has the label \"lightcones\""},
        // Wrongly typed and out-of-range values: refused with the field named, never converted or thrown out of the loader.
        BadCase{"AssetTypeNotText", [](CatalogueFixture& f) { f.Asset("characters", "a_four")["assetType"] = 1; }, "characters",
                "catalogue/characters.json:  \"a_four\": field \"assetType\": expected text, not 1"},
        BadCase{"RarityOutOfRange", [](CatalogueFixture& f) { f.Asset("lightcones", "lc_4")["rarity"] = 1e77; }, "lightcones",
                "Lightcone \"lc_4\": field \"rarity\": expected a whole number from -2147483648 to 2147483647, not 1e+77"},
        BadCase{"RarityFraction", [](CatalogueFixture& f) { f.Asset("lightcones", "lc_4")["rarity"] = 4.5; }, "lightcones",
                "field \"rarity\": expected a whole number"},
        BadCase{"ItemNameNotText", [](CatalogueFixture& f) { f.Asset("characters", "c_four")["itemName"] = 7; }, "characters",
                "Character \"c_four\": field \"itemName\": expected text, not 7"},
        BadCase{"ItemIdMissing", [](CatalogueFixture& f) { f.Asset("lightcones", "lc_3").erase("itemID"); }, "lightcones",
                "Lightcone \"lc_3\": field \"itemID\" is missing"},
        BadCase{"EnumNumberWraps", [](CatalogueFixture& f) { f.Asset("characters", "a_four")["bodyType"] = 4294967296ULL; }, "characters",
                "field \"bodyType\": value 4294967296 is out of range"},
        BadCase{"EnumNotNameOrNumber", [](CatalogueFixture& f) { f.Asset("characters", "a_four")["path"] = true; }, "characters",
                "field \"path\": expected a name or a whole number, not true"},
        BadCase{"PriceAmountOutOfRange", [](CatalogueFixture& f) { f.Asset("suikaskins", "Default")["price"]["amount"] = 1e30; }, "suikaskins",
                "SuikaSkinPack \"Default\": field \"price.amount\": expected a whole number"},
        BadCase{"PriceNotObject", [](CatalogueFixture& f) { f.Asset("suikaskins", "Default")["price"] = 5; }, "suikaskins",
                "field \"price\": expected an object, not 5"},
        BadCase{"FruitSkinIndexText", [](CatalogueFixture& f) { f.Asset("suikaskins", "Default")["fruitSkins"][3]["index"] = "3"; }, "suikaskins",
                "field \"index\": expected a whole number"},
        BadCase{"FruitSkinsNotList", [](CatalogueFixture& f) { f.Asset("suikaskins", "Default")["fruitSkins"] = "all"; }, "suikaskins",
                "field \"fruitSkins\": expected a list, not \"all\""},
        BadCase{"ColourThemeNotNumbers", [](CatalogueFixture& f) { f.Asset("banners", "1.0_standard")["bannerColorTheme"] = {"red", 0, 0, 1}; },
                "banners", "field \"bannerColorTheme\": expected a list, each a number"},
        BadCase{"ColourThemeOutOfRange", [](CatalogueFixture& f) { f.Asset("banners", "1.0_standard")["bannerColorTheme"] = {5.1e40, 0, 0, 1}; },
                "banners", "field \"bannerColorTheme\""},
        BadCase{"LimitedFlagNotBool", [](CatalogueFixture& f) { f.Asset("banners", "1.0_standard")["limitedBanner"] = "no"; }, "banners",
                "field \"limitedBanner\": expected true or false"},
        BadCase{"PoolNotObject", [](CatalogueFixture& f) { f.Asset("banners", "1.0_standard")["threeStarPool"] = {"lc_3"}; }, "banners",
                "field \"threeStarPool\": expected an object"},
        BadCase{"ResponseLinesNotText", [](CatalogueFixture& f) { f.Asset("characters", "b_five")["itemPreferences"][0]["responseDialogues"] = {1}; },
                "characters", "Character \"b_five\": field \"responseDialogues\": expected a list, each text"},
        BadCase{"GiftReturnOutOfRange",
                [](CatalogueFixture& f) {
                    // The whole action is replaced. 1e30 is valid JSON but far too large for an
                    // integer, so the value has to be refused by a range check and not by the
                    // parser.
                    f.Asset("characters", "b_five")["itemPreferences"][0]["giftAction"] = {{"type", "ReturnJadeAction"}, {"returnAmount", 1e30}};
                },
                "characters", "field \"returnAmount\": expected a whole number"},
        BadCase{"RefusedPieceBehindCharacter", [](CatalogueFixture& f) { f.Asset("clothes", "a_five.head")["rarity"] = "four"; }, "characters",
                "catalogue/clothes.json: CharacterClothing \"a_five.head\": field \"rarity\": expected a whole number"},
        BadCase{"SizeSettingsTooShort",
                [](CatalogueFixture& f) { f.Asset("clothes", "costume.shop.1")["clothingSizeSettings"] = {{{"scaleFactor", {2}}}}; },
                "clothes", "field \"scaleFactor\": too few numbers"}),
    [](const ::testing::TestParamInfo<BadCase>& param) { return std::string(param.param.title); });

// A gift preference may name the character itself; the record must still be freed with the catalogue
// (under LeakSanitizer a cycle here fails the whole run).
TEST(AssetCatalogue, ACharacterThatLikesItselfIsFreedWithTheCatalogue) {
    CatalogueFixture fixture;
    // Adds a second preference whose item is the character that owns it, which would be an
    // ownership cycle if the link were counted.
    fixture.Asset("characters", "a_five")["itemPreferences"].push_back({{"item", "a_five"}, {"preferenceType", "Loves"}});
    // A preferred gift needs an entry in the overload list, as PreferredGiftWithoutOverloadEntry
    // shows; without this one the load would fail before the self-reference could be tested.
    fixture.Asset("items", "Overload")["reponses"].push_back({{"item", "a_five"}, {"responses", {"Me again"}}, {"threshold", 1}});
    // Declared outside the block so that they outlive the catalogue. Weak pointers do not keep a
    // record alive, so expired() tells whether its last owner has gone.
    std::weak_ptr<Character> kept;
    std::weak_ptr<ClothingGroup> outfit;
    {
        AssetCatalogue catalogue({fixture.Write(), false});
        auto op = LoadLabel(catalogue, "characters");
        ASSERT_TRUE(op->Succeeded()) << op->Failure();
        for (const auto& c : op->Results<Character>())
            if (c->itemID == "a_five") kept = c;
        // Null if no "a_five" was found, which the next check catches. This strong pointer ends
        // with the block, so it does not disturb the checks after it.
        const auto self = kept.lock();
        ASSERT_TRUE(self);
        ASSERT_EQ(self->itemPreferences.size(), 2u);
        // Compares addresses: the preference must lead to this very object, not to a second copy
        // with the same id.
        EXPECT_EQ(self->itemPreferences[1].item.get(), self.get());
        outfit = self->defaultClothes;
    }
    // By now the catalogue, the operation and the local strong pointer are all destroyed. A record
    // that still counted itself as an owner would not be expired.
    EXPECT_TRUE(kept.expired());
    EXPECT_TRUE(outfit.expired());
}

TEST(AssetCatalogue, AClothingPieceDrawnWithItselfIsFreedWithTheCatalogue) {
    CatalogueFixture fixture;
    // The piece already has one side clothing, so the link to itself becomes the second entry,
    // index 1.
    fixture.Asset("clothes", "costume.body.1")["sideClothings"].push_back("costume.body.1");
    std::weak_ptr<CharacterClothing> kept;
    {
        AssetCatalogue catalogue({fixture.Write(), false});
        auto op = LoadLabel(catalogue, "clothes");
        ASSERT_TRUE(op->Succeeded()) << op->Failure();
        for (const auto& c : op->Results<CharacterClothing>())
            if (c->itemID == "costume.body.1") kept = c;
        const auto self = kept.lock();
        ASSERT_TRUE(self);
        ASSERT_EQ(self->sideClothings.size(), 2u);
        EXPECT_EQ(self->sideClothings[1].get(), self.get());
    }
    // The same check as for the character, here for a link between two records of one type and one
    // file.
    EXPECT_TRUE(kept.expired());
}

}  // namespace
