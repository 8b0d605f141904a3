/*
 * Buys and previews products in the main scene's shop and checks what the purchase did to the
 * balance, the item record, the preview panel and the spend event. The fixture opens the shop
 * before a test body runs; the body then sets the balance it needs and taps the product's button.
 * Two tables of cases cover the random costumes and the costume packs, and single tests cover
 * characters, the signed-out state and previews. The last test does without the fixture, because
 * it needs to start the app twice on the same data folder.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/SceneManager.h"
#include "engine/os/Analytics.h"
#include "game/catalogue/CharacterClothing.h"
#include "game/core/AssetsManager.h"
#include "game/core/Utils.h"
#include "game/core/DataPersistenceManager.h"
#include "game/core/GameData.h"
#include "game/core/MoneyManager.h"
#include "game/shop/ShopHandler.h"
#include "game/shop/ShopProductPreviewPanel.h"
#include "game/warp/collection/CostumeUI.h"
#include "game/warp/ui/GachaRewardUI.h"
#include "tests/game/scenes/MainRoadDriver.h"
#include "tests/game/scenes/MainSceneQueries.h"

using supabase::QuillFramework::Scripts::SaveLoadSystem::DataPersistenceManager;

using namespace mainscene;

namespace {
// Looks at a tile's own active flag, so tiles that are switched off but still in the holder are
// not counted, and a hidden panel above them makes no difference.
int Tiles() {
    int live = 0;
    engine::GameObject* holder = ShopProductPreviewPanel::Instance->productsPreviewHolder;
    for (int i = 0; i < holder->childCount(); ++i) live += holder->GetChild(i)->activeSelf() ? 1 : 0;
    return live;
}
// Owns every prize costume but `left` of them.
void LeaveCostumes(int left) {
    // Records the entries from index `left` to the end and leaves the first ones alone: with a
    // pool of 30 and 4 to leave, indexes 4 to 29 become owned. With 0 the whole pool is recorded.
    // The pool must hold at least `left` costumes.
    auto pool = AssetsManager::Instance->GetAllValidNonDefaultClothes();
    ASSERT_GE(static_cast<int>(pool.size()), left);
    for (std::size_t i = static_cast<std::size_t>(left); i < pool.size(); ++i) Record().AddItemObtained(ObtainedItem(pool[i]->itemID, ItemType::Costume));
}

class Shop : public MainSceneTest {
protected:
    void SetUp() override {
        // The base set-up has to come first, because the tap below needs the scene to be up.
        MainSceneTest::SetUp();
        ASSERT_TRUE(app.Tap("OpenShop"));
        ASSERT_TRUE(Shown("ShopPanel"));
    }
    // As a member it exists before SetUp taps OpenShop, so that first opening is recorded too and
    // counts in the shop_open total.
    engine::Analytics::Recorder events;
};

// `left` is how many costumes are still to be had before the purchase, `charged` the jade it must
// take and `granted` the costumes it must add. `name` becomes the case's suffix in the test name.
struct GachaCase {
    const char* name;
    int left;
    int charged;
    int granted;
    const char* text;
};
class CostumeGacha : public Shop, public ::testing::WithParamInterface<GachaCase> {};
}  // namespace

// Ten costumes for 10000: with fewer left the price is their share; with none, nothing is charged.
TEST_P(CostumeGacha, ChargesForWhatItGrants) {
    const GachaCase& c = GetParam();
    LeaveCostumes(c.left);
    Money().stellarJade.amount = 20000;
    // Read after LeaveCostumes, so the difference below holds only what the purchase added.
    const int owned = Record().GetNumerOfObtainedCostumes();
    ASSERT_TRUE(app.Tap("GachaCostumePurchase"));
    EXPECT_EQ(Money().stellarJade.amount, 20000 - c.charged);
    EXPECT_EQ(Record().GetNumerOfObtainedCostumes() - owned, c.granted);
    EXPECT_TRUE(Shown("PreviewPanel"));
    EXPECT_EQ(ShopProductPreviewPanel::Instance->previewText->text, c.text);
    app.Tick();
    if (c.granted) {
        EXPECT_EQ(Tiles(), c.granted);
        EXPECT_EQ(events.Count("fb_mobile_spent_credits"), 1);
        // Takes the last event recorded, so the spend event must also be the final one of the
        // purchase.
        EXPECT_EQ(events.Events().back().value, c.charged);
        EXPECT_EQ(events.Events().back().Parameter("fb_currency"), "Stellar Jade");
    } else {
        // With nothing granted the panel still opens, with a single tile that carries the empty
        // sprite, and no spend event goes out.
        EXPECT_EQ(Tiles(), 1);
        auto* tile = ShopProductPreviewPanel::Instance->productsPreviewHolder->GetComponentInChildren<engine::Image>();
        ASSERT_NE(tile, nullptr);
        EXPECT_EQ(tile->sprite, ShopProductPreviewPanel::Instance->emptySprite);
        EXPECT_EQ(events.Count("fb_mobile_spent_credits"), 0);
    }
}
// A costume costs 10000 / 10 = 1000, so four left cost 4 * 1000 = 4000. Twelve left is more than
// one purchase can grant, which shows that it stops at ten.
INSTANTIATE_TEST_SUITE_P(Pools, CostumeGacha,
                         ::testing::Values(GachaCase{"Plenty", 12, 10000, 10, "You've obtained these items!"},
                                           GachaCase{"FourLeft", 4, 4000, 4, "You've obtained these items!"},
                                           GachaCase{"NoneLeft", 0, 0, 0, "There's no costumes left to buy!"}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(Shop, TooLittleJadeChargesNothingAndShakesTheBalance) {
    // One below the full price, the highest balance that must still be refused.
    Money().stellarJade.amount = 9999;
    const int owned = Record().GetNumerOfObtainedCostumes();
    ASSERT_TRUE(app.Tap("GachaCostumePurchase"));
    app.Wait(0.1f);
    EXPECT_EQ(Money().stellarJade.amount, 9999);
    EXPECT_EQ(Record().GetNumerOfObtainedCostumes(), owned);
    EXPECT_FALSE(Shown("PreviewPanel"));
    EXPECT_GT(ShopHandler::Instance->stellarJadeCount->color.r, 0.3f) << "the balance turns red";
    // The first colour check falls in the middle of the shake. By now 0.7 has passed since the
    // tap, and both the colour and the scale must be back at rest.
    app.Wait(0.6f);
    EXPECT_NEAR(ShopHandler::Instance->stellarJadeCount->color.r, 0, 1e-3);
    EXPECT_NEAR(ShopHandler::Instance->stellarJadeCount->gameObject->transform()->localScale.x, 1, 1e-3);
}

namespace {
// `button` is a prefix: TrashSkin plus Purchase gives the name of the object to tap. `pack` is the
// content id in the spend event, while `piece` is the item that must be in the record afterwards.
struct PackCase {
    const char* button;
    const char* pack;
    const char* piece;
    const char* text;
    int price;
};
class TrashPack : public Shop, public ::testing::WithParamInterface<PackCase> {};
}  // namespace

TEST_P(TrashPack, GrantsThePackOnceWithItsTextAndPrice) {
    const PackCase& c = GetParam();
    // Six covers both prices and leaves 6 - 3 = 3 or 6 - 5 = 1, so a wrong price shows in the
    // balance.
    Money().goldenTrash.amount = 6;
    ASSERT_TRUE(app.Tap(std::string(c.button) + "Purchase"));
    EXPECT_EQ(Money().goldenTrash.amount, 6 - c.price);
    EXPECT_TRUE(Record().HasObtainedItem(c.piece));
    EXPECT_EQ(ShopProductPreviewPanel::Instance->previewText->text, c.text);
    // Checked before the preview is closed, while the purchase is still the last thing recorded.
    const engine::AnalyticsEvent& spent = events.Events().back();
    EXPECT_EQ(spent.name, "fb_mobile_spent_credits");
    EXPECT_EQ(spent.value, c.price);
    EXPECT_EQ(spent.Parameter("fb_content_id"), c.pack);
    EXPECT_EQ(spent.Parameter("fb_currency"), "Golden Trash");
    ASSERT_TRUE(app.Tap("ClosePreviewPanel"));
    EXPECT_FALSE(Shown((std::string(c.button) + "Purchase").c_str())) << "a pack is sold once";
    EXPECT_TRUE(Shown("ObtainedText"));
}
// The texts are compared character for character, so the two spaces before "lordly" in the first
// case are part of what is expected.
INSTANTIATE_TEST_SUITE_P(Packs, TrashPack,
                         ::testing::Values(PackCase{"TrashSkin", "costume_pack_trash", "costume-body-trash",
                                                    "You've obtained the  lordly trash can skin!", 3},
                                           PackCase{"GoldenTrashSkin", "costume_pack_goldentrash", "costume-body-goldentrash",
                                                    "You've obtained the golden lordly trash can skin!", 5}));

TEST_F(Shop, BuyingStelleSavesShowsHerAndClosesTheShop) {
    // Exactly the price, so the purchase leaves 0.
    Money().goldenTrash.amount = 3;
    ASSERT_TRUE(app.Tap("PassesTabButton"));
    ASSERT_TRUE(app.Tap("StellePurchase"));
    EXPECT_TRUE(Record().HasObtainedItem("Stelle"));
    EXPECT_EQ(Money().goldenTrash.amount, 0);
    EXPECT_FALSE(Shown("ShopPanel"));
    EXPECT_TRUE(Shown("Reveal"));
    // Reads the record back from the save; without this the check below would only see the copy in
    // memory.
    DataPersistenceManager::instance->LoadFromLocal();
    EXPECT_TRUE(DataPersistenceManager::instance->gameData->HasObtainedItem("Stelle")) << "written to the file";
    // The purchase closed the shop and left the reveal on screen, so both are put right directly
    // before the shop is looked at again.
    engine::SceneManager::Find("Reveal")->SetActive(false);
    ShopHandler::Instance->OpenShop();
    app.Tick();
    ASSERT_TRUE(app.Tap("PassesTabButton"));
    EXPECT_FALSE(Shown("StellePurchase"));
    EXPECT_FALSE(ShopHandler::Instance->stellePreviewButton->interactable);
    // Searches below Stelle's own button, because the name ObtainedText is used for other products
    // as well and a search of the whole scene could find one of those.
    EXPECT_TRUE(Utils::FindDeepChild(ShopHandler::Instance->stellePreviewButton->gameObject->transform(), "ObtainedText")->gameObject->activeSelf());
    EXPECT_TRUE(Shown("CaelusPurchase"));
}

TEST_F(Shop, SignedOutTheCoinLineIsHiddenAndNoBalanceIsAsked) {
    int asked = 0;
    // The hook is static and the lambda refers to a local counter, so it must be cleared before
    // the test ends. The checks in between are EXPECT and not ASSERT, so a failed one still lets
    // the run reach that last line.
    ShopHandler::checkCreditBalance = [&] { ++asked; };
    ShopHandler::Instance->OpenShop();
    app.Tick();
    EXPECT_FALSE(ShopHandler::Instance->creditAmount->gameObject->activeInHierarchy());
    EXPECT_TRUE(ShopHandler::Instance->stellarJadeCount->gameObject->activeInHierarchy());
    EXPECT_EQ(asked, 0);
    // One opening comes from SetUp and one from the call above.
    EXPECT_EQ(events.Count("shop_open"), 2);
    ShopHandler::checkCreditBalance = nullptr;
}

TEST_F(Shop, PreviewsDescribeEachItemWithItsPrice) {
    ASSERT_TRUE(app.Tap("GachaCostumePreview"));
    EXPECT_EQ(ShopProductPreviewPanel::Instance->previewText->text, "Consume 10000 <sprite name=stellar-jade> to get 10 random costumes");
    EXPECT_EQ(events.Events().back().Parameter("fb_content_id"), "gacha_costume");
    ASSERT_TRUE(app.Tap("ClosePreviewPanel"));
    ASSERT_TRUE(app.Tap("PassesTabButton"));
    ASSERT_TRUE(app.Tap("ExchangeTicketPreview"));
    EXPECT_EQ(ShopProductPreviewPanel::Instance->previewText->text, "Consume 1 golden slime to get 100 fate");
    ASSERT_TRUE(app.Tap("ClosePreviewPanel"));
    ASSERT_TRUE(app.Tap("CaelusPreview"));
    EXPECT_EQ(ShopProductPreviewPanel::Instance->previewText->text, "Consume 3 golden slime to get the male legendary trash lover!");
    // The costume, ticket and Caelus previews make three; changing tabs and closing the panel add
    // none.
    EXPECT_EQ(events.Count("shop_item_preview_open"), 3);
}

// A purchase that saves survives a restart of the app.
TEST(ShopRestart, TheExchangedPassesAndABoughtCharacterAreThereAfterARestart) {
    // Both stand outside the block below, so the save written by the first app is still there for
    // the second.
    testsupport::HeadlessScreen screen{270, 480};
    testsupport::TempDataDir dir;
    int passes = 0;
    {
        MainRoadDriver app;
        ASSERT_TRUE(app.WaitFor([&] { return app.BannerPageReady(); }));
        ASSERT_TRUE(app.Tap("AcceptToS"));
        // One for the ticket exchange and three for Caelus, so both purchases go through and 0 is
        // left to find after the restart.
        MoneyManager::Instance->goldenTrash.amount = 4;
        ASSERT_TRUE(app.Tap("OpenShop"));
        ASSERT_TRUE(app.Tap("PassesTabButton"));
        ASSERT_TRUE(app.Tap("ExchangeTicketPurchase"));
        ASSERT_TRUE(app.Tap("ClosePreviewPanel"));
        ASSERT_TRUE(app.Tap("CaelusPurchase"));
        passes = MoneyManager::Instance->starRailSpecialPass.amount;
    }
    // The first driver is destroyed at the end of the block above, so the two apps never run at
    // the same time and this one has to take its state from the save.
    MainRoadDriver app;
    ASSERT_TRUE(app.WaitFor([&] { return app.BannerPageReady(); }));
    EXPECT_EQ(MoneyManager::Instance->starRailSpecialPass.amount, passes);
    EXPECT_EQ(MoneyManager::Instance->goldenTrash.amount, 0);
    EXPECT_TRUE(DataPersistenceManager::instance->gameData->HasObtainedItem("Caelus"));
    EXPECT_FALSE(ShopHandler::Instance->caelusPurchaseButton->gameObject->activeSelf());
}
