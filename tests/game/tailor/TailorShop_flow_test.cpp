/*
 * Runs the tailor shop inside the whole app against fake services and checks what the player sees,
 * what reaches the credit fake and what is logged. A test usually fills the tailor fake with
 * orders, starts the app, opens the shop through its buttons and waits on a condition, since lists
 * and purchases finish over later ticks. The tile helpers read the live shop, while the request
 * counters read the credit fake, which also serves the tailor routes. Order matters: a one-time
 * reply has to be in place before the action that should meet it, and restarting the app keeps the
 * stored session and settings.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Settings.h"
#include "engine/os/Analytics.h"
#include "engine/os/DeepLinkSource.h"
#include "game/catalogue/ClothingGroup.h"
#include "game/core/DataPersistenceManager.h"
#include "game/tailor/ShopOrderCostume.h"
#include "tests/game/tailor/TailorTestBed.h"

using fakes::FakeReply;
using Filter = TailorShopHandler::FilterOption;

namespace {
const std::string SCHEME = std::string(engine::Application::IDENTIFIER) + "://";

// Reads the handler's own list of spawned tiles, so the tests compare the sequence of that list
// and not positions on the screen.
std::vector<std::string> TileOrder() {
    std::vector<std::string> ids;
    for (ShopOrderCostume* tile : TailorTestBed::Tailor()->SpawnedCostumes()) ids.push_back(tile->clothingGroup->packID);
    return ids;
}
// Gives nullptr when no tile has the ID. The search runs afresh on each call, so a test that looks
// a tile up again after a purchase does not depend on the old tile still being there.
ShopOrderCostume* TileOf(const std::string& packId) {
    for (ShopOrderCostume* tile : TailorTestBed::Tailor()->SpawnedCostumes())
        if (tile->clothingGroup->packID == packId) return tile;
    return nullptr;
}
// Adds 1 for an exact path match and 0 otherwise. The HTTP method is not compared, so a GET and a
// POST to one path count together.
int RequestsTo(const fakes::FakeService& service, const std::string& path) {
    int n = 0;
    for (const auto& r : service.Requests()) n += r.path == path;
    return n;
}
int TailorRequests(const fakes::FakeService& service) {
    int n = 0;
    // Searching backwards from position 0 can match at the very start alone, which makes this a
    // test for the prefix.
    for (const auto& r : service.Requests()) n += r.path.rfind("/v1/tailor/", 0) == 0;
    return n;
}
}  // namespace

// The tailor shop in the running app with a signed-in player.
class TailorShopFlow : public TailorTestBed {
protected:
    // The finished orders are set before the shop first asks for them.
    void Start() { StartSignedIn(); }
    // Taps a tile's purchase button and confirms the price.
    void Buy(const std::string& packId) {
        ShopOrderCostume* tile = TileOf(packId);
        // A failed ASSERT in here leaves this helper but not the test that called it, so callers
        // still have to wait for the outcome they expect.
        ASSERT_NE(tile, nullptr) << packId;
        app->TapOn(tile->purchaseButton->gameObject);
        ASSERT_TRUE(PopupSays("Purchase this item for "));
        ASSERT_TRUE(app->Tap("Confirm"));
    }
    // Answers false while there is no manager or no loaded game data, so it can be polled in
    // WaitFor at any moment of the run.
    bool Owns(const std::string& itemId) {
        auto* manager = supabase::QuillFramework::Scripts::SaveLoadSystem::DataPersistenceManager::instance;
        return manager && manager->gameData && manager->gameData->HasObtainedItem(itemId);
    }
    engine::Analytics::Recorder analytics;
};

TEST_F(TailorShopFlow, FinishedOrdersArePairedWithTheCatalogueAndSortedByEachFilter) {
    tailor.AddFinished(Finished(SUNFLOWER, 3, "2026-12-05T00:00:00Z", 120, {}));
    // With 99 sales this order would lead the best sellers if it were listed; its absence from the
    // expected order shows that it was dropped.
    tailor.AddFinished(Finished("order_not_in_the_catalogue", 99, "2026-12-09T00:00:00Z", 10, {}));
    tailor.AddFinished(Finished(GALAXY, 14, "2026-11-01T00:00:00Z", 200, {}));
    tailor.AddFinished(Finished(PAPER_CROWN, 14, "2026-11-01T00:00:00Z", 80, {}));
    // A second order of the same costume: the first in the reply is the one sold.
    tailor.AddFinished(Finished(SUNFLOWER, 500, "2027-01-01T00:00:00Z", 1, {}));
    Start();
    OpenTailorShop();
    // Best sellers first: 14, 14, 3. The crown stands before the galaxy although the galaxy came
    // first in the reply, so a tie does not follow the reply. Had the second sunflower order
    // counted, its 500 sales would have put the sunflower on top at a price of 1.
    EXPECT_EQ(TileOrder(), (std::vector<std::string>{PAPER_CROWN, GALAXY, SUNFLOWER}));
    EXPECT_EQ(TileOf(SUNFLOWER)->priceText->text, "120<sprite name=quill-coin>");
    EXPECT_FALSE(Tailor()->filterButtonBestSeller->interactable);
    EXPECT_FALSE(Shown("TailorShopNotice"));

    // Reverse orders, except that the tie keeps its previous order in both.
    ASSERT_TRUE(app->Tap("FilterOldest"));
    // The two orders of 1 November come before the one of 5 December, which happens to equal the
    // best-seller order. The button states below are what show that the filter changed.
    EXPECT_EQ(TileOrder(), (std::vector<std::string>{PAPER_CROWN, GALAXY, SUNFLOWER}));
    EXPECT_FALSE(Tailor()->filterButtonOldest->interactable);
    EXPECT_TRUE(Tailor()->filterButtonBestSeller->interactable);
    ASSERT_TRUE(app->Tap("FilterLatest"));
    EXPECT_EQ(TileOrder(), (std::vector<std::string>{SUNFLOWER, PAPER_CROWN, GALAXY}));
    // Still one request after two filter changes: sorting works on the orders already fetched.
    EXPECT_EQ(RequestsTo(credit, TailorAPIHandler::PUBLIC_ORDERS_PATH), 1);
}

TEST_F(TailorShopFlow, ADateThatDoesNotParseSortsEarliest) {
    tailor.AddFinished(Finished(SUNFLOWER, 1, "2026-12-05T00:00:00Z", 120, {}));
    tailor.AddFinished(Finished(GALAXY, 2, "last winter", 200, {}));
    Start();
    OpenTailorShop();
    // The filter is set directly on the handler here, without its button, since the date
    // comparison is what counts.
    Tailor()->ChangeFilter(Filter::Oldest);
    EXPECT_EQ(TileOrder(), (std::vector<std::string>{GALAXY, SUNFLOWER}));
}

TEST_F(TailorShopFlow, ABoughtCostumeIsChargedGrantedAndShowsObtained) {
    tailor.AddFinished(Finished(SUNFLOWER, 3, "2026-12-05T00:00:00Z", 120, {SUNFLOWER_BODY}));
    Start();
    OpenTailorShop();
    app->TapOn(TileOf(SUNFLOWER)->gameObject);
    EXPECT_TRUE(Shown("PreviewPanel"));
    // The name comes from Finished(), which builds it as "Player of " plus the pack ID.
    EXPECT_NE(TextOf("PreviewText").find("requested by Player of order_sunflower"), std::string::npos);
    ASSERT_TRUE(app->Tap("ClosePreviewPanel"));

    Buy(SUNFLOWER);
    // Ownership, the busy overlay and the purchase flag may settle at different ticks, so all
    // three are awaited before the balance and the tile are read.
    ASSERT_TRUE(app->WaitFor([&] { return Owns(SUNFLOWER_BODY) && Idle() && !Tailor()->Purchasing(); }, 20));
    EXPECT_EQ(credit.BalanceOf(UserId()), fakes::FakeCreditService::NEW_USER_COINS - 120);
    ShopOrderCostume* tile = TileOf(SUNFLOWER);
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->priceText->text, "Obtained");
    EXPECT_FALSE(tile->purchaseButton->gameObject->activeSelf());
    EXPECT_TRUE(tile->obtainedText->activeSelf());
    EXPECT_EQ(analytics.Count("order_costume_purchase_clicked"), 1);
    // Must be an ASSERT: with no such event the loop below would find nothing to check and pass
    // silently.
    ASSERT_EQ(analytics.Count("order_costume_purchased"), 1);
    for (const auto& event : analytics.Events()) {
        if (event.name == "order_costume_purchased") {
            EXPECT_EQ(event.Parameter(engine::Analytics::CONTENT_ID), SUNFLOWER);
        }
    }
}

TEST_F(TailorShopFlow, AFailedPurchaseIsToldAndNotCountedAsAPurchase) {
    // The price has to exceed a new player's coins for the purchase to fail. They start with 500,
    // as the 380 left after a purchase of 120 in a later test shows, so 900 is out of reach.
    tailor.AddFinished(Finished(SUNFLOWER, 3, "2026-12-05T00:00:00Z", 900, {SUNFLOWER_BODY}));
    Start();
    OpenTailorShop();
    Buy(SUNFLOWER);
    ASSERT_TRUE(app->WaitFor([] { return PopupSays("Failed to purchase item"); }, 20));
    EXPECT_EQ(analytics.Count("order_costume_purchased"), 0);
    EXPECT_FALSE(Owns(SUNFLOWER_BODY));
    EXPECT_EQ(TileOf(SUNFLOWER)->priceText->text, "900<sprite name=quill-coin>");
    EXPECT_EQ(credit.BalanceOf(UserId()), fakes::FakeCreditService::NEW_USER_COINS);
}

TEST_F(TailorShopFlow, APurchaseOnItsWayBlocksASecondOne) {
    tailor.AddFinished(Finished(SUNFLOWER, 3, "2026-12-05T00:00:00Z", 120, {SUNFLOWER_BODY}));
    tailor.AddFinished(Finished(GALAXY, 1, "2026-12-05T00:00:00Z", 120, {}));
    Start();
    OpenTailorShop();
    // Holding the reply back keeps the first purchase open long enough for the second tap to fall
    // within it.
    credit.OnceOn("POST", "/v1/credit/buy-item", FakeReply::Json(200, R"({"message":"Purchased"})").Delay(1500));
    Buy(SUNFLOWER);
    app->Tick();
    // Without this check the test could pass with no purchase under way, and the missing price
    // popup below would prove nothing.
    ASSERT_TRUE(Tailor()->Purchasing());
    app->TapOn(TileOf(GALAXY)->purchaseButton->gameObject);
    EXPECT_FALSE(PopupSays("Purchase this item for "));
    ASSERT_TRUE(app->WaitFor([] { return !Tailor()->Purchasing() && Idle(); }, 20));
    EXPECT_EQ(RequestsTo(credit, "/v1/credit/buy-item"), 1);
}

TEST_F(TailorShopFlow, AFailedListLeavesTheShopEmptyWithANoticeAndTheNextOpeningAsksAgain) {
    tailor.AddFinished(Finished(SUNFLOWER, 3, "2026-12-05T00:00:00Z", 120, {}));
    // The body is a valid empty list, so the status 500 alone marks the failure. This keeps a
    // failed read apart from a shop that simply has no orders.
    credit.OnceOn("POST", TailorAPIHandler::PUBLIC_ORDERS_PATH, FakeReply::Json(500, "[]"));
    Start();
    OpenTailorShop();
    EXPECT_TRUE(TileOrder().empty());
    // This flag staying false goes with the next opening asking again; once it is true, further
    // openings reuse the list.
    EXPECT_FALSE(Tailor()->OrderRefreshed());
    EXPECT_TRUE(Shown("TailorShopNotice"));
    EXPECT_EQ(TextOf("TailorShopNotice"), TailorShopHandler::FAILED_NOTICE);

    ASSERT_TRUE(app->Tap("CloseTailor"));
    ASSERT_TRUE(app->Tap("OpenTailor"));
    ASSERT_TRUE(app->WaitFor([] { return Tailor()->OrderRefreshed() && Idle(); }, 15));
    EXPECT_EQ(TileOrder(), std::vector<std::string>{SUNFLOWER});
    EXPECT_FALSE(Shown("TailorShopNotice"));
    // Refreshed once, the list is kept for the run.
    ASSERT_TRUE(app->Tap("CloseTailor"));
    ASSERT_TRUE(app->Tap("OpenTailor"));
    // Leaves time for an unwanted request to go out before the count is read. The 2 are the failed
    // read and the one that succeeded.
    app->Wait(0.2f);
    EXPECT_EQ(RequestsTo(credit, TailorAPIHandler::PUBLIC_ORDERS_PATH), 2);
}

TEST_F(TailorShopFlow, ARejectedOrderIsAnnouncedOnceAndEveryOrderIsListedWithItsStatus) {
    // Signing in comes first because orders are stored under the user ID, which UserId() reads
    // from the access token.
    Start();
    const std::string user = UserId();
    tailor.AddOrder(user, {"o-1", "pending", "2026-12-01T10:00:00Z", "", ""});
    // The offset makes this 09:00 UTC on the same day, so the list shows 2026-12-02 either way.
    tailor.AddOrder(user, {"o-2", "rejected", "2026-12-02T11:00:00+02:00", "", ""});
    // A date that cannot be parsed is expected in the list as it was received.
    tailor.AddOrder(user, {"o-3", "finished", "sometime", "", ""});
    // The status check runs once per start of the shop, 5 seconds in: a start with the stored session.
    app.reset();
    StartApp();
    ASSERT_TRUE(app->WaitFor([] { return PopupSays("The costume order you sent was unfortunately cancelled."); }, 15));
    // The setting outlives the app object, and it is a single flag rather than one per order. That
    // is why the new rejection of o-4 stays silent after the restart below.
    EXPECT_EQ(engine::Settings::GetInt(TailorShopHandler::REJECTED_ORDER_NOTIFIED), 1);
    EXPECT_EQ(Tailor()->orderStatusText->text,
              "- Order o-1. Created at 2026-12-01. Status: pending\n- Order o-2. Created at 2026-12-02. Status: rejected\n"
              "- Order o-3. Created at sometime. Status: finished\n");
    ASSERT_TRUE(app->Tap("Confirm"));

    // The next start of the shop finds a new rejection and says nothing; the list still shows it.
    tailor.AddOrder(user, {"o-4", "rejected", "2026-12-03T09:00:00Z", "", ""});
    app.reset();
    StartApp();
    // Waiting for o-4 in the text makes sure the status reply has been handled; checked earlier,
    // the missing popup would mean nothing.
    ASSERT_TRUE(app->WaitFor([] { return Tailor()->orderStatusText->text.find("o-4. Created at 2026-12-03. Status: rejected") != std::string::npos; }, 15));
    EXPECT_FALSE(PopupSays("unfortunately cancelled"));
}

TEST_F(TailorShopFlow, ALinkOpensTheShopScrolledToItsCostumeAndAnUnknownOneAtTheTop) {
    tailor.AddFinished(Finished(SUNFLOWER, 30, "2026-12-05T00:00:00Z", 120, {}));
    tailor.AddFinished(Finished(PAPER_CROWN, 20, "2026-12-05T00:00:00Z", 120, {}));
    // With sales of 30, 20 and 10 the galaxy comes last among the best sellers, so reaching it
    // needs scrolling.
    tailor.AddFinished(Finished(GALAXY, 10, "2026-12-05T00:00:00Z", 120, {}));
    Start();
    Tailor()->columns = 1;  // three rows: more than the view shows
    engine::DeepLinkSource::Deliver(SCHEME + "shop_tailor?item=" + GALAXY);
    ASSERT_TRUE(app->WaitFor([] { return Shown("TailorShopFace") && Idle(); }, 15));
    app->Wait(0.1f);
    EXPECT_GT(Tailor()->scrollRect->scrollOffset().y, 0);
    const auto galaxy = engine::RectTransform::Of(TileOf(GALAXY)->gameObject)->CanvasBounds();
    const auto view = Tailor()->scrollRect->viewRect()->CanvasBounds();
    // An offset above 0 shows that the view moved, not that it moved far enough. These two bounds
    // require the whole tile to lie within the view, give or take 1 unit.
    EXPECT_GE(galaxy.y, view.y - 1);
    EXPECT_LE(galaxy.y + galaxy.height, view.y + view.height + 1);

    ASSERT_TRUE(app->Tap("CloseTailor"));
    // The shop was left scrolled down, so this opening also shows that the offset goes back to 0.
    engine::DeepLinkSource::Deliver(SCHEME + "shop_tailor?item=<b>maid-dress");
    ASSERT_TRUE(app->WaitFor([] { return Shown("TailorShopFace") && Idle(); }, 15));
    app->Wait(0.1f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "is no custom costume; the tailor shop opens at the top"));
    EXPECT_FLOAT_EQ(Tailor()->scrollRect->scrollOffset().y, 0);
}

TEST_F(TailorShopFlow, ALinkToACostumeNotFinishedYetFindsNoTileAndStaysAtTheTop) {
    tailor.AddFinished(Finished(SUNFLOWER, 30, "2026-12-05T00:00:00Z", 120, {}));
    Start();
    // The crown is in the catalogue but has no finished order here. The ID is therefore accepted
    // and the search for its tile fails, which logs a different message from an unknown ID.
    engine::DeepLinkSource::Deliver(SCHEME + "shop_tailor?item=" + PAPER_CROWN);
    ASSERT_TRUE(app->WaitFor([] { return Shown("TailorShopFace") && Idle(); }, 15));
    app->Wait(0.1f);
    EXPECT_TRUE(log.Contains(std::string("Can't find item with ID to scroll to: ") + PAPER_CROWN));
    EXPECT_FLOAT_EQ(Tailor()->scrollRect->scrollOffset().y, 0);
}

// Signed out: the shop opens empty without asking, and everything that needs a player says so.
TEST_F(TailorTestBed, SignedOutTheShopOpensEmptyAndEveryPlayerActionAsksForASignIn) {
    tailor.AddFinished(Finished(SUNFLOWER, 3, "2026-12-05T00:00:00Z", 120, {}));
    StartApp();
    // Goes past the status check, which runs 5 seconds after the shop starts.
    app->Wait(6);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "User is not signed in, cannot check tailor order status"));
    OpenTailorShop();
    EXPECT_TRUE(TileOrder().empty());
    EXPECT_EQ(TextOf("TailorShopNotice"), TailorShopHandler::SIGNED_OUT_NOTICE);
    EXPECT_EQ(TailorRequests(credit), 0);

    // With nothing listed the clothing group is null, so the sign-in popup has to appear without
    // the group being needed.
    Tailor()->PurchaseItem(Tailor()->ShopItems().empty() ? nullptr : Tailor()->ShopItems()[0].clothingGroup, 120);
    EXPECT_TRUE(PopupSays("You must be logged in to purchase this item"));
    ASSERT_TRUE(app->Tap("Confirm"));
    ASSERT_TRUE(app->Tap("OpenTailorForm"));
    EXPECT_TRUE(PopupSays("You must login and have internet connection to access this feature"));
    EXPECT_FALSE(Shown("TailorFormFace"));
    EXPECT_EQ(TailorRequests(credit), 0);
}

// "Your orders" follows the player: a sign-in during the run reads them, and so does every opening.
TEST_F(TailorTestBed, YourOrdersAreReadAtASignInDuringTheRunAndAtEveryOpening) {
    auth.AddUser(EMAIL, PASSWORD);
    tailor.AddOrder("user-1", {"o-1", "pending", "2026-12-01T10:00:00Z", "", ""});
    StartApp();
    // Lets the check at the start run out while signed out, so that the order appearing later can
    // be put down to the sign-in.
    ASSERT_TRUE(app->WaitFor([this] { return log.Contains("User is not signed in, cannot check tailor order status"); }, 10));
    // Kept from the signed-out state and compared again after the sign-out at the end, so the test
    // does not depend on the wording.
    const std::string noOrders = Tailor()->orderStatusText->text;
    SignInThroughThePanel();
    // The order above was stored under this ID before the user signed in; a different ID would
    // leave the list empty for an unrelated reason.
    ASSERT_EQ(UserId(), "user-1");
    ASSERT_TRUE(app->WaitFor([] { return Tailor()->orderStatusText->text.find("- Order o-1.") != std::string::npos; }, 10))
        << Tailor()->orderStatusText->text;

    // An order sent from another device shows at the next opening.
    tailor.AddOrder("user-1", {"o-2", "pending", "2026-12-02T10:00:00Z", "", ""});
    OpenTailorShop();
    EXPECT_NE(Tailor()->orderStatusText->text.find("- Order o-2."), std::string::npos) << Tailor()->orderStatusText->text;
    EXPECT_EQ(Tailor()->OrderStatuses().size(), 2u);

    // Signed out, the list is no longer this player's.
    ASSERT_TRUE(app->Tap("CloseTailor"));
    ASSERT_TRUE(app->Tap("CloseShop"));
    ASSERT_TRUE(app->Tap("AccountButton"));
    ASSERT_TRUE(app->Tap("UserSignOut"));
    ASSERT_TRUE(app->Tap("ConfirmSignOut"));
    ASSERT_TRUE(app->WaitFor([] { return !Manager()->IsSingedIn(); }, 10));
    // OpenTailorShop() starts from the banner page, so that page has to be ready again after the
    // sign-out.
    ASSERT_TRUE(app->WaitFor([this] { return app->BannerPageReady(); }, 30));
    OpenTailorShop();
    EXPECT_EQ(Tailor()->orderStatusText->text, noOrders);
}

// The service sells the costume and its answer is lost: the sync brings the costume, the player reads
// the balance the service holds, and nothing is bought twice.
TEST_F(TailorShopFlow, ALostPurchaseReplyBringsTheCostumeAndTheBalanceBack) {
    tailor.AddFinished(Finished(SUNFLOWER, 3, "2026-12-05T00:00:00Z", 120, {SUNFLOWER_BODY}));
    Start();
    OpenTailorShop();
    credit.OnceOn("POST", "/v1/credit/buy-item", FakeReply::LostReply());
    Buy(SUNFLOWER);
    ASSERT_TRUE(app->WaitFor([] { return PopupSays("The purchase may have gone through."); }, 20));
    // 500 coins less the price of 120. The charge was made although its reply never arrived.
    EXPECT_TRUE(PopupSays("Your balance is now 380<sprite name=quill-coin>"));
    EXPECT_TRUE(PopupFits());
    EXPECT_TRUE(Owns(SUNFLOWER_BODY));
    EXPECT_EQ(TileOf(SUNFLOWER)->priceText->text, "Obtained");
    EXPECT_EQ(TextOf("TailorCreditAmount"), "380");
    EXPECT_EQ(credit.BalanceOf(UserId()), fakes::FakeCreditService::NEW_USER_COINS - 120);
    // One request in all: the lost reply must not lead to the purchase being sent again.
    EXPECT_EQ(RequestsTo(credit, "/v1/credit/buy-item"), 1);
}

// The shop going away while it reads the orders (a scene change) must not leave the busy overlay over
// whatever comes next.
TEST_F(TailorShopFlow, TheShopGoneWhileItReadsTheOrdersTakesTheBusyOverlayDown) {
    Start();
    OpenTailorShop();
    // Set after the first opening, because that opening reads the orders too and would have used
    // up the one-time reply.
    credit.OnceOn("GET", TailorAPIHandler::USER_ORDERS_PATH, FakeReply::Json(200, "[]").Delay(3000));
    Tailor()->StartCoroutine(Tailor()->OpenShop(""));
    // The overlay being up shows that the read has begun, so the shop is destroyed in the middle
    // of it.
    ASSERT_TRUE(app->WaitFor([] { return !Idle(); }, 2));
    engine::Destroy(Tailor()->gameObject);
    // Runs on until the delayed reply has had time to arrive, so a late answer cannot bring the
    // overlay back unnoticed.
    app->Wait(5);
    EXPECT_TRUE(Idle());
}
