/*
 * Boots a scene that holds only an AssetsManager, ticks it until its catalogue is loaded, then
 * checks the lists, lookups, log lines and events it offers. Most tests write a fixture catalogue,
 * change it if needed and pass its path to Boot; the last one loads the shipped pack. Edits to the
 * fixture must come before Write, and lookups must wait for the ticks that finish the load.
 * Failure tests check that one bad label stops completion without stopping the other labels.
 */
#include "game/core/AssetsManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <utility>

#include "CatalogueFixture.h"
#include "engine/core/GameObject.h"
#include "game/core/AssetCatalogue.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "game/catalogue/MinigameData.h"
#include "game/catalogue/SuikaSkinPack.h"
#include "game/core/GameData.h"
#include "game/catalogue/BannerData.h"
#include "game/catalogue/Character.h"
#include "game/catalogue/Lightcone.h"
#include "game/catalogue/OverloadGiftResponsesDialogue.h"
#include "tests/support/LogCapture.h"

using engine::LogLevel;

namespace {
constexpr float DT = 1.0f / 60.0f;

// The main scene with just the catalogue service on it, ticked with a fixed dt.
class AssetsManagerRun : public ::testing::Test {
protected:
    // The settings are assigned while the scene is being built, right after the component is
    // added, so they are in place before the first tick. A test can still change the manager
    // between Boot and that tick, as some do with stepsPerFrame or a failure handler.
    void Boot(const std::string& root, bool images) {
        engine::SceneManager::ClearRegistry();
        engine::SceneManager::Register("Gacha", [=, this](engine::Scene& s) {
            manager = s.CreateGameObject("AssetsManager")->AddComponent<AssetsManager>();
            manager->contentRoot = root;
            manager->decodeImages = images;
            manager->OnAllAssetsLoaded.Subscribe([this] { ++loadedEvents; });
        });
        engine::SceneManager::LoadSceneNow(0);
    }
    // Ticks until the catalogue is loaded or `frames` have passed; returns the frames ticked.
    int TickUntilLoaded(int frames = 600) {
        int n = 0;
        // A failed load never sets allAssetsLoaded, so only the frame limit ends this loop. Tests
        // that expect a failure pass 120 to avoid running through all 600 frames.
        while (!manager->allAssetsLoaded && n < frames) {
            runtime.Tick(DT);
            ++n;
        }
        return n;
    }
    // Unloads the scenes while the fixture's members still exist, because the manager's event
    // handler points back into this object.
    void TearDown() override { engine::SceneManager::UnloadAll(); }

    // First of the members, so it captures messages from the moment the runtime is built until
    // after it is destroyed.
    testsupport::LogCapture log;
    engine::Runtime runtime;
    // Owned by its scene and set when Boot loads it; it must not be used after the scenes are
    // unloaded.
    AssetsManager* manager = nullptr;
    int loadedEvents = 0;
};

TEST_F(AssetsManagerRun, TenLoadsReachOneTogetherAndAnnounceOnce) {
    CatalogueFixture fixture;
    Boot(fixture.Write(), false);
    // One step per frame keeps the load from finishing within the first tick, so the unfinished
    // state can be checked.
    manager->stepsPerFrame = 1;
    runtime.Tick(DT);
    EXPECT_LT(manager->loadingProgress, 1.0f);
    EXPECT_FALSE(manager->allAssetsLoaded);
    TickUntilLoaded();
    ASSERT_TRUE(manager->allAssetsLoaded);
    EXPECT_FLOAT_EQ(manager->loadingProgress, 1.0f);
    // Extra frames after completion would expose a second announcement; the counter must still
    // read 1.
    for (int i = 0; i < 5; ++i) runtime.Tick(DT);
    EXPECT_EQ(loadedEvents, 1);
    EXPECT_FALSE(manager->loadFailed);
    // Each line must appear exactly once, which catches a label that was reported twice as well as
    // one never reported.
    for (const char* line : {"Successfully loaded all characters", "Successfully loaded all banners", "Successfully loaded all items",
                             "Successfully loaded all clothes", "Successfully loaded all shop clothing groups",
                             "Successfully loaded all suika skin packs", "Successfully loaded all lightcones",
                             "Successfully loaded all order clothing groups", "Successfully loaded all minigame datas"})
        EXPECT_EQ(log.Count(line), 1) << line;
}

TEST_F(AssetsManagerRun, CataloguesOrdersAndIndexes) {
    CatalogueFixture fixture;
    Boot(fixture.Write(), false);
    TickUntilLoaded();
    ASSERT_TRUE(manager->allAssetsLoaded);
    std::vector<std::string> ids;
    for (const auto& c : manager->characters) ids.push_back(c->itemID);
    // Rarity first, then ordinal id order.
    EXPECT_EQ(ids, (std::vector<std::string>{"a_five", "b_five", "a_four", "c_four"}));
    ASSERT_EQ(manager->banners.size(), 2u);
    // The 2.1 banner stands ahead of the 1.0 one.
    EXPECT_EQ(manager->banners.front()->name, "2.1_limited");
    // Searches the filtered list by id, to set it against the dictionary of all pieces below.
    auto inNonDefault = [&](const std::string& id) {
        return std::any_of(manager->allNonDefaultClothes.begin(), manager->allNonDefaultClothes.end(),
                           [&](const auto& p) { return p->itemID == id; });
    };
    EXPECT_TRUE(inNonDefault("costume.body.1"));
    EXPECT_FALSE(inNonDefault("Costume.leg.capital"));
    // The piece was left out of the non-default list but is still known, so absence from that list
    // does not mean the id is missing from the catalogue.
    EXPECT_TRUE(manager->characterClothingDict.count("Costume.leg.capital"));
    EXPECT_EQ(manager->orderClothings.size(), 1u);
    EXPECT_EQ(manager->GetLightcone("lc_4")->rarity, 4);
    EXPECT_EQ(manager->GetMiscellaneousItemByID("Gift")->itemName, "Gift name");
    ASSERT_TRUE(manager->overloadGiftResponsesDialogue);
    // The threshold is looked up by item, not by id string, so the gift is fetched from the
    // manager first.
    EXPECT_EQ(manager->overloadGiftResponsesDialogue->GetGiftMaximumGiftThreshold(manager->GetMiscellaneousItemByID("Gift").get()), 3);
    EXPECT_EQ(manager->suikaSkinPacks.front()->fruitSkins.size(), 11u);
    EXPECT_EQ(manager->minigameDatas.front()->SceneAssetReference, "Suika");
}

TEST_F(AssetsManagerRun, CharactersOfARaritySortIgnoringCase) {
    CatalogueFixture fixture;
    // Copies under capitalised ids, one of them the same letters as an existing id.
    for (const auto& [from, to] : {std::pair<std::string, std::string>{"a_five", "B_five"}, {"a_four", "Z_four"}}) {
        auto copy = fixture.Asset("characters", from);
        // A second record with the same itemID would be rejected when the catalogue loads, so the
        // copy gets new ids before it is added.
        copy["name"] = copy["itemID"] = to;
        copy["CharacterID"] = "10" + to;
        fixture.File("characters")["assets"].push_back(copy);
    }
    Boot(fixture.Write(), false);
    TickUntilLoaded();
    ASSERT_TRUE(manager->allAssetsLoaded) << manager->loadFailure;
    std::vector<std::string> ids;
    for (const auto& c : manager->characters) ids.push_back(c->itemID);
    // A plain byte comparison would put B_five before a_five and Z_four before a_four, since
    // capitals sort first. Here case is ignored, and only the tie between B_five and b_five puts
    // the capital ahead. File order does not explain that tie, because the copy was appended at
    // the end.
    EXPECT_EQ(ids, (std::vector<std::string>{"a_five", "B_five", "b_five", "a_four", "c_four", "Z_four"}));
}

TEST_F(AssetsManagerRun, LookupMissesLogAndGiveNothing) {
    CatalogueFixture fixture;
    Boot(fixture.Write(), false);
    TickUntilLoaded();
    // A missed lookup gives null and leaves a message with the requested id, so callers have to
    // check the result.
    EXPECT_EQ(manager->GetLightcone("nope"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Couldn't find lightcone with ID: nope"));
    EXPECT_EQ(manager->GetMiscellaneousItemByID("nope"), nullptr);
    EXPECT_TRUE(log.Contains("Couldn't find item with ID: nope"));
    // Order groups are not shop groups.
    EXPECT_EQ(manager->GetClothingGroupByID("order_1"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Can't find clothing group with pack ID: order_1"));
    EXPECT_EQ(manager->GetPathIconSprite(AeonPath::Trash), "path/trash");
    // A value outside the enum gives an empty name and a warning that prints the raw number.
    EXPECT_EQ(manager->GetPathIconSprite(static_cast<AeonPath>(42)), "");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Can't find icon for path: 42"));
}

TEST_F(AssetsManagerRun, ValidNonDefaultClothesSkipOwnedShopAndOrderPieces) {
    CatalogueFixture fixture;
    Boot(fixture.Write(), false);
    TickUntilLoaded();
    // A fresh record owns nothing, so whatever is missing from the result was removed by the shop
    // and order rules alone.
    GameData record;
    auto valid = manager->GetAllValidNonDefaultClothes(record);
    ASSERT_EQ(valid.size(), 1u);
    EXPECT_EQ(valid.front()->itemID, "costume.offshop.1");
    // A side piece of a shop piece counts as the shop's; the exception group is a shop group here.
    EXPECT_TRUE(manager->IsPartOfClothingGroupsFromShop("costume.bodyback.1"));
    EXPECT_TRUE(manager->IsException("costume.toothless.1"));
    // Owning the one remaining piece empties the list, which shows that the result is worked out
    // from the record on each call.
    record.AddItemObtained(ObtainedItem("costume.offshop.1", ItemType::Costume));
    EXPECT_TRUE(manager->GetAllValidNonDefaultClothes(record).empty());
}

TEST_F(AssetsManagerRun, ExceptionGroupOutsideTheShopExceptsNothing) {
    CatalogueFixture fixture;
    // Only the packID changes; the group and its pieces stay in the shop data. Exceptions are
    // found through that id, so the piece stops being one although its group still exists.
    fixture.Asset("shop", "costume_pack_toothless")["packID"] = "costume_pack_renamed";
    Boot(fixture.Write(), false);
    TickUntilLoaded();
    EXPECT_FALSE(manager->IsException("costume.toothless.1"));
    EXPECT_FALSE(manager->IsPartOfClothingGroupsFromShop("costume.offshop.1"));
}

TEST_F(AssetsManagerRun, GrantingAPackAddsEveryPieceAndAnnouncesOnce) {
    CatalogueFixture fixture;
    Boot(fixture.Write(), false);
    TickUntilLoaded();
    int announced = 0;
    // The event is a static member shared by all managers, so the subscription is held in a local.
    // It is declared after the counter and therefore destroyed before it.
    engine::Subscription sub(AssetsManager::OnClothePurchased, [&] { ++announced; });
    GameData record;
    const auto pack = manager->GetClothingGroupByID("costume_pack_a");
    EXPECT_FALSE(manager->AlreadyObtainedClothingGroup(pack.get(), record));
    // The pack adds three costumes but raises the event once, for the pack and not for each piece.
    manager->AquireCostumes(pack.get(), record);
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(record.GetNumerOfObtainedCostumes(), 3);
    EXPECT_TRUE(manager->AlreadyObtainedClothingGroup(pack.get(), record));
    manager->AquireCostumes(pack.get(), record);
    // Granting the same pack again is allowed and raises the quantity of each piece instead of
    // being ignored.
    EXPECT_EQ(record.GetObtainedItem("costume.shop.1")->quantity, 2);
}

TEST_F(AssetsManagerRun, FailedLoadIsReportedOnceAndHoldsTheOverlay) {
    CatalogueFixture fixture;
    // Empties the pool of one banner, which is enough to fail the whole banners label.
    fixture.Asset("banners", "2.1_limited")["fiveStarPool"]["pool"] = nlohmann::json::array();
    std::string shown;
    Boot(fixture.Write(), false);
    // Boot has to come first, since it creates the manager, and no tick has run yet, so the
    // failure cannot be missed.
    manager->OnLoadFailed.Subscribe([&](const std::string& text) { shown = text; });
    TickUntilLoaded(120);
    EXPECT_FALSE(manager->allAssetsLoaded);
    // Progress is held at 0.9 or below after a failure, so anything waiting for 1 keeps waiting.
    // The small margin covers float rounding.
    EXPECT_LE(manager->loadingProgress, 0.9f + 1e-6f);
    EXPECT_TRUE(manager->loadFailed);
    EXPECT_NE(shown.find("BannerData \"2.1_limited\": fiveStarPool is empty"), std::string::npos);
    EXPECT_EQ(log.Count("Failed to load banners"), 1);
    EXPECT_EQ(log.Count("Successfully loaded all banners"), 0);
    // The characters label still finishes and reports success, so one failure does not cancel the
    // other loads.
    EXPECT_EQ(log.Count("Successfully loaded all characters"), 1);
    EXPECT_EQ(loadedEvents, 0);
}

TEST_F(AssetsManagerRun, MinigameFailureIsOneErrorWithItsText) {
    CatalogueFixture fixture;
    fixture.files.erase("minigames");
    Boot(fixture.Write(), false);
    TickUntilLoaded(120);
    // The manager puts its own prefix before the catalogue's failure text, so the log line says
    // both what failed and why.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Failed to load minigame datas: catalogue: no file has the label \"minigames\""));
    EXPECT_EQ(log.Count("Successfully loaded all minigame datas"), 0);
}

// The shipped pack: every label loads with its art decoded and nothing to warn about.
TEST_F(AssetsManagerRun, DefaultPackLoadsWithoutAWarning) {
    // Turns image decoding on, which the fixture tests leave off, so that the splash art can be
    // checked as loaded images and not just as names.
    Boot("", true);
    TickUntilLoaded();
    ASSERT_TRUE(manager->allAssetsLoaded) << manager->loadFailure;
    // Everything logged must be at the plain Log level, so a single warning from any part of the
    // load fails the test and prints its text.
    for (const auto& line : log.Lines()) EXPECT_EQ(line.level, LogLevel::Log) << line.text;
    ASSERT_NE(manager->Catalogue(), nullptr);
    EXPECT_TRUE(manager->Catalogue()->Problems().empty());

    std::set<std::string> ids;
    int five = 0, four = 0;
    for (const auto& c : manager->characters) {
        ids.insert(c->itemID);
        // The comparison adds 1 or 0, so these count the characters of each rarity.
        five += c->rarity == 5;
        four += c->rarity == 4;
        ASSERT_TRUE(c->defaultClothes) << c->itemID;
        EXPECT_NE(manager->GetSpriteImage(c->splashArt), nullptr) << c->splashArt;
    }
    // Lower bounds leave room for the pack to grow. Where a count below is exact, as with
    // lightcones, banners and minigames, adding content means changing the number here.
    EXPECT_GE(manager->characters.size(), 12u);
    EXPECT_GT(five, 0);
    EXPECT_GT(four, 0);
    for (const char* id : {"kaeya", "beidou", "fischl", "Arlan", "Acheron", "Stelle", "Caelus"}) EXPECT_TRUE(ids.count(id)) << id;

    std::set<int> coneRarities;
    for (const auto& l : manager->lightcones) coneRarities.insert(l->rarity);
    EXPECT_EQ(manager->lightcones.size(), 15u);
    EXPECT_EQ(coneRarities, (std::set<int>{3, 4, 5}));

    std::set<WarpType> kinds;
    std::set<std::string> versions;
    for (const auto& b : manager->banners) {
        kinds.insert(b->warpType);
        // The version is the part of the name before the first underscore, so "2.1_limited" counts
        // as "2.1". Banner names have to keep that form for this count to mean anything.
        versions.insert(b->name.substr(0, b->name.find('_')));
    }
    EXPECT_EQ(manager->banners.size(), 6u);
    EXPECT_EQ(kinds.size(), 3u);
    EXPECT_GE(versions.size(), 2u);

    std::set<ClotheType> slots;
    // Collects the distinct types, so each of the ten slots needs at least one piece in the pack.
    for (const auto& p : manager->allClothes) slots.insert(p->type);
    EXPECT_EQ(slots.size(), 10u);
    EXPECT_GE(manager->allNonDefaultClothes.size(), 12u);
    for (const char* pack : {"costume_pack_toothless", "costume_pack_butler", "costume_pack_trash", "costume_pack_goldentrash", "costume_pack_nurse"})
        EXPECT_NE(manager->GetClothingGroupByID(pack), nullptr) << pack;
    // These ids are written with hyphens, unlike the dotted ids of the fixture, and are matched as
    // they stand.
    EXPECT_TRUE(manager->GetClothingGroupByID("costume_pack_trash")->HasClothe("costume-body-trash"));
    EXPECT_TRUE(manager->GetClothingGroupByID("costume_pack_goldentrash")->HasClothe("costume-body-goldentrash"));
    EXPECT_TRUE(manager->GetClothingGroupByID("costume_pack_nurse")->HasClothe("costume-body-nurse"));
    EXPECT_GE(manager->orderClothingGroups.size(), 3u);
    for (const char* id : {"com.quillfen.loopline.costume.body.items_50", "com.quillfen.loopline.costume.leg.items_51",
                           "com.quillfen.loopline.costume.face.items_54"})
        EXPECT_TRUE(manager->characterClothingDict.count(id)) << id;
    for (const char* gift : {"JadeGift", "Banana", "Flower", "Trash"}) EXPECT_NE(manager->GetMiscellaneousItemByID(gift), nullptr) << gift;
    EXPECT_EQ(manager->minigameDatas.size(), 4u);
    ASSERT_GE(manager->suikaSkinPacks.size(), 3u);
    // The default skin pack is searched for by id, so its place in the list does not matter.
    EXPECT_TRUE(std::any_of(manager->suikaSkinPacks.begin(), manager->suikaSkinPacks.end(),
                            [](const auto& p) { return p->skinPackID == "suika_skinpack_default"; }));
    // Asks for the file on disk instead of a decoded image, going through SpritePath so the
    // catalogue's own rule for names is the one tested.
    for (const char* inlineSprite : {"stellar-jade", "quill-coin", "ticket", "minigame-ticket", "golden-trash", "empty-sprite"})
        EXPECT_TRUE(std::filesystem::exists(manager->Catalogue()->SpritePath(inlineSprite))) << inlineSprite;
}

}  // namespace
