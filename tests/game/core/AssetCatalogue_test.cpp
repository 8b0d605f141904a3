/*
 * Writes a small catalogue to disk with CatalogueFixture, loads labels from it through
 * AssetCatalogue and checks the resolved references, the progress and the failure texts. A load is
 * an operation that advances only when stepped, so the helpers drive it to its end before results
 * are read. Fixture edits must come before Write, because the catalogue reads what Write put on
 * disk. The table of bad cases breaks one rule at a time and expects an error that names the
 * place.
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
#include "game/catalogue/Lightcone.h"

namespace {

// Takes the operation over and hands it back, so a load can be started and finished in one
// expression. The limit of 1000 rounds turns a load that never ends into a failed check instead of
// a hang.
std::unique_ptr<AssetLoadOperation> Finish(std::unique_ptr<AssetLoadOperation> op) {
    for (int i = 0; i < 1000 && !op->IsDone(); ++i) op->Step(4);
    return op;
}

// LoadAssets needs its type at compile time, but the table below only has label strings, so this
// maps one to the other. A label not listed is loaded as MinigameData, which is how "minigames"
// gets through.
std::unique_ptr<AssetLoadOperation> LoadLabel(AssetCatalogue& catalogue, const std::string& label) {
    if (label == "characters") return Finish(catalogue.LoadAssets<Character>(label));
    if (label == "banners") return Finish(catalogue.LoadAssets<BannerData>(label));
    if (label == "suikaskins") return Finish(catalogue.LoadAssets<SuikaSkinPack>(label));
    if (label == "lightcones") return Finish(catalogue.LoadAssets<Lightcone>(label));
    return Finish(catalogue.LoadAssets<MinigameData>(label));
}

TEST(AssetCatalogue, GoodFixtureLoadsEveryLabelAndResolvesReferences) {
    CatalogueFixture fixture;
    AssetCatalogue catalogue({fixture.Write(), false});
    catalogue.Open();
    // The streamed front() is evaluated only when the check fails, and then the list has an entry.
    EXPECT_TRUE(catalogue.Problems().empty()) << catalogue.Problems().front();

    auto banners = LoadLabel(catalogue, "banners");
    ASSERT_TRUE(banners->Succeeded()) << banners->Failure();
    const auto list = banners->Results<BannerData>();
    ASSERT_EQ(list.size(), 2u);
    // Only the banners label has been loaded so far, yet its references already point to complete
    // items: loading a label also brings in what its records refer to.
    EXPECT_EQ(list[1]->rateUpFiveStar->itemID, "a_five");
    EXPECT_EQ(list[1]->fiveStarPool.pool.size(), 2u);
    EXPECT_EQ(list[1]->pullCurrency, CurrencyType::StarRailSpecialPass);
    EXPECT_EQ(list[0]->threeStarPool.pool[1]->itemType, ItemType::GoldenTrash);

    auto characters = LoadLabel(catalogue, "characters");
    ASSERT_TRUE(characters->Succeeded());
    const auto c = characters->Results<Character>().front();
    ASSERT_TRUE(c->defaultClothes);
    EXPECT_EQ(c->defaultClothes->clothes.front()->itemID, "b_five.head");
    EXPECT_EQ(c->itemPreferences.front().item->itemID, "Gift");
    EXPECT_EQ(c->bodyType, BodyType::FemaleTall);
}

TEST(AssetCatalogue, ProgressClimbsInStepsAndEndsAtOne) {
    CatalogueFixture fixture;
    AssetCatalogue catalogue({fixture.Write(), false});
    // Open is not called first here, so a load must also work on a catalogue that was only
    // constructed.
    auto op = catalogue.LoadAssets<Character>("characters");
    float last = op->PercentComplete();
    int steps = 0;
    while (!op->IsDone()) {
        // The smallest budget makes the load take as many steps as it can, which gives the climb
        // something to show.
        op->Step(1);
        ++steps;
        // A step may leave progress where it was, so the check allows equal values and forbids
        // only going back.
        EXPECT_GE(op->PercentComplete(), last);
        last = op->PercentComplete();
    }
    EXPECT_GT(steps, 1);
    EXPECT_FLOAT_EQ(op->PercentComplete(), 1.0f);
}

// One broken rule each; the label that holds (or depends on) the broken record fails and says where.
struct BadCase {
    // Becomes the last part of the test name, so it must be unique and hold only letters, digits
    // and underscores.
    const char* title;
    // Changes the fixture's data in memory, before it is written to disk.
    std::function<void(CatalogueFixture&)> breakIt;
    const char* failingLabel;
    // Only a part of the failure text, so a case can pin the words that matter and ignore the
    // rest.
    const char* fragment;
};

class AssetCatalogueRejects : public ::testing::TestWithParam<BadCase> {};

TEST_P(AssetCatalogueRejects, NamesFileRecordAndProblem) {
    const BadCase& c = GetParam();
    CatalogueFixture fixture;
    c.breakIt(fixture);
    AssetCatalogue catalogue({fixture.Write(), false});
    auto op = LoadLabel(catalogue, c.failingLabel);
    ASSERT_TRUE(op->IsDone());
    EXPECT_FALSE(op->Succeeded());
    EXPECT_NE(op->Failure().find(c.fragment), std::string::npos) << op->Failure();
    // A failed load hands out nothing, not even the records that were fine. Asking for void suits
    // every label, since only emptiness matters.
    EXPECT_TRUE(op->Results<void>().empty());
    // A label that does not touch the broken record still loads.
    EXPECT_TRUE(LoadLabel(catalogue, "minigames")->Succeeded());
}

// Each row spoils one record and names the label to load, which need not be the label that was
// edited: a bad outfit fails "characters", because characters refer to outfits. Expected texts
// follow from the edit. Erasing index 10 of the 11 fruit skins removes the last one, so the
// message says it found 10. A pool holding only its featured item is rejected just as an empty one
// is.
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
                    // The entry moves from the parsed files to the raw ones, because broken JSON
                    // cannot be held as a parsed value.
                    f.files.erase("banners");
                    // Ends after a comma with the object still open, so parsing must fail.
                    f.rawFiles["banners"] = "{ \"label\": \"banners\", ";
                }, "banners", "catalogue/banners.json: not valid JSON"},
        BadCase{"MissingLabel", [](CatalogueFixture& f) { f.files.erase("lightcones"); }, "lightcones",
                "no file has the label \"lightcones\""}),
    [](const ::testing::TestParamInfo<BadCase>& param) { return std::string(param.param.title); });

}  // namespace
