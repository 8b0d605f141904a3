/*
 * Tests CreditManager in a loaded scene against the credit fake, from the start-up fetches through
 * item syncs and purchases to sign-out. Start loads the scene, StartUpDone ticks until the
 * start-up requests are answered, and the test then calls the manager and compares its balance,
 * the save record, the panels and the list of requests. OnceOn scripts a single reply for a path,
 * so it has to be set after start-up for the balance and the items, or the start-up fetch would
 * use it up. The rate is fetched at start-up, so its reply is set before Start.
 */
#include "game/shop/CreditManager.h"

#include <gtest/gtest.h>

#include "tests/game/shop/CreditTestBed.h"

using fakes::FakeReply;
using namespace credittest;

// Adds nothing of its own; it names the suite and serves as the base of the parameterised fixtures
// below.
class CreditManagerTest : public CreditTestBed {};

TEST_F(CreditManagerTest, SignedOutAtStartUpOnlyTheRateIsAskedAndTheBalanceReadsZero) {
    signedIn = false;
    Start();
    // Runs eight frames past the start-up delay, so an item or balance request sent after the wait
    // would show up in the list.
    Frames(static_cast<int>(CreditManager::START_DELAY_SECONDS / DT) + 8);
    EXPECT_EQ(Paths(), std::vector<std::string>{CreditAPIHandler::RATE_PATH});
    EXPECT_EQ(manager->CreditToJadeRatio(), fakes::FakeCreditService::DEFAULT_RATE);
    EXPECT_EQ(manager->currentBalanceString, "0");
    EXPECT_EQ(Run(manager->UpdateBalance(true)), 0);
    EXPECT_EQ(Run(manager->BuyItem(HEAD, 1, "Failed to purchase item")), std::nullopt);
    EXPECT_FALSE(Run(manager->AddUserObtainedItems(true)));
    EXPECT_FALSE(Run(manager->GetUserItems()));
    // Still only the rate request from start-up: none of the four calls above reached the service.
    EXPECT_EQ(credit.RequestCount(), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "User is not signed in, cannot purchase item"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "User is not signed in, cannot check user's purchased items"));
    // The purchase was given this message, but a refusal for being signed out is only logged.
    EXPECT_FALSE(PopupShown("Failed to purchase item"));
}

TEST_F(CreditManagerTest, StartUpWaitsForTheCatalogueAndFourSecondsThenSyncsAndReadsTheBalance) {
    Start(false);
    Frames(40);
    EXPECT_EQ(Paths(), std::vector<std::string>{CreditAPIHandler::RATE_PATH}) << "nothing else before the catalogue";
    catalogue.assets.allAssetsLoaded = true;
    // Stops two frames short of the delay. As 40 frames have already passed, a wait counted from
    // the scene's start would have ended by now, so this also shows that it counts from the
    // catalogue's arrival.
    Frames(static_cast<int>(CreditManager::START_DELAY_SECONDS / DT) - 2);
    EXPECT_EQ(credit.RequestCount(), 1u) << "nothing else for four seconds";
    StartUpDone();
    EXPECT_EQ(Paths(), (std::vector<std::string>{CreditAPIHandler::RATE_PATH, CreditAPIHandler::USER_ITEMS_PATH, CreditAPIHandler::BALANCE_PATH}));
    EXPECT_EQ(manager->CurrentBalance, fakes::FakeCreditService::NEW_USER_COINS);
    EXPECT_EQ(manager->currentBalanceString, "500");
    // Each show of the busy overlay needs its hide; a count left above 0 would keep it on screen.
    EXPECT_EQ(IAPLoadingOverlay::Instance->showCount(), 0);
}

// What the service lists and what one sync should make of it. The added ids are compared in order.
struct SyncCase {
    const char* name;
    const char* owned;  // the service's list of the player's items
    std::vector<std::string> added;
    int tiles;          // -1: no reward panel
    bool preowned;      // the record held the head piece already
};
void PrintTo(const SyncCase& c, std::ostream* os) { *os << c.name; }

class CreditSync : public CreditManagerTest, public ::testing::WithParamInterface<SyncCase> {};

TEST_P(CreditSync, AddsNewCustomCostumesAndShowsTheHeadBodyAndLegPieces) {
    const SyncCase& c = GetParam();
    Start();
    StartUpDone();
    // Written after start-up and straight into the record, so the sync meets a piece the player
    // already has.
    if (c.preowned) Record().AddItemObtained(ObtainedItem(HEAD, ItemType::Costume));
    // Start-up and the record change above must not count; only what the sync announces is
    // checked.
    announced = 0;
    credit.OnceOn("GET", CreditAPIHandler::USER_ITEMS_PATH, FakeReply::Json(200, c.owned));
    const auto added = Run(manager->AddUserObtainedItems(false));
    // An empty list means the sync worked and found nothing new; a failed sync gives no list at
    // all.
    ASSERT_TRUE(added);
    EXPECT_EQ(*added, c.added);
    for (const std::string& id : c.added) EXPECT_TRUE(Record().HasObtainedItem(id)) << id;
    // One announcement for the whole sync, not one for each piece: BodyAndShoes adds two pieces
    // and still expects 1.
    EXPECT_EQ(announced, c.added.empty() ? 0 : 1);
    EXPECT_EQ(PanelShown(), c.tiles >= 0);
    if (c.tiles >= 0) {
        EXPECT_EQ(rewardTiles, c.tiles);
        EXPECT_EQ(ShopProductPreviewPanel::Instance->previewText->text, "You've obtained these items!");
    }
    EXPECT_TRUE(log.Contains("User inventory:\n"));
}
// Shoes are added to the record but get no tile, so body and shoes give 1 tile and shoes alone
// open no panel. In UnknownAndOwned the jadepack is not in the catalogue and the head piece is
// already owned, so nothing is added.
INSTANTIATE_TEST_SUITE_P(
    Owned, CreditSync,
    ::testing::Values(SyncCase{"BodyAndShoes", R"([{"id":"order.body","amount":1},{"id":"order.shoes","amount":3}])", {BODY, SHOES}, 1, false},
                      SyncCase{"OnlyShoes", R"([{"id":"order.shoes","amount":1}])", {SHOES}, -1, false},
                      SyncCase{"UnknownAndOwned", R"([{"id":"jadepack","amount":9},{"id":"order.head","amount":1}])", {}, -1, true},
                      SyncCase{"Empty", "[]", {}, -1, false}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(CreditManagerTest, AnUnknownItemIsOnlyLoggedWithItsTextForm) {
    Start();
    StartUpDone();
    credit.OnceOn("GET", CreditAPIHandler::USER_ITEMS_PATH, FakeReply::Json(200, R"([{"id":"jadepack","amount":9}])"));
    const int owned = static_cast<int>(Record().obtainedItems.size());
    ASSERT_TRUE(Run(manager->AddUserObtainedItems(false)));
    EXPECT_EQ(static_cast<int>(Record().obtainedItems.size()), owned);
    EXPECT_TRUE(log.Contains("User inventory:\nInGameId: jadepack, Amount: 9\n"));
}

// The rate is what the manager should end up with, which is not always the number in the reply.
struct RateCase {
    const char* name;
    FakeReply reply;
    int rate;
};
void PrintTo(const RateCase& c, std::ostream* os) { *os << c.name; }

class CreditRate : public CreditManagerTest, public ::testing::WithParamInterface<RateCase> {};

// A rate that is missing, zero or negative would turn coins into nothing: it counts as a failed fetch.
TEST_P(CreditRate, ARateAboveZeroIsKeptAnythingElseFallsBackTo500) {
    const RateCase& c = GetParam();
    credit.OnceOn("GET", CreditAPIHandler::RATE_PATH, c.reply);
    Start();
    // The ratio reads 0 until the fetch has ended, whether well or badly, so any other value means
    // the outcome is settled.
    ASSERT_TRUE(TickUntil([this] { return manager->CreditToJadeRatio() != 0; }, 80));
    EXPECT_EQ(manager->CreditToJadeRatio(), c.rate);
    // Exactly one of the two messages is expected, and the expected rate tells which. A case whose
    // service really answers 500 would not fit here, as it would be taken for a failure.
    EXPECT_EQ(log.Contains(engine::LogLevel::Error, "Couldn't retrieve credit to jade ratio"), c.rate == CreditManager::DEFAULT_CREDIT_TO_JADE_RATIO);
    EXPECT_EQ(log.Contains("Sucessfully retrieved credit-jade conversion ratio"), c.rate != CreditManager::DEFAULT_CREDIT_TO_JADE_RATIO);
}
// Zero and -3 arrive in well-formed replies with status 200 and are still refused. NoAnswer
// reaches the fallback only once the request has timed out.
INSTANTIATE_TEST_SUITE_P(Replies, CreditRate,
                         ::testing::Values(RateCase{"Given", FakeReply::Json(200, R"({"creditToJadeRatio":160})"), 160},
                                           RateCase{"Missing", FakeReply::Json(200, "{}"), 500},
                                           RateCase{"Zero", FakeReply::Json(200, R"({"creditToJadeRatio":0})"), 500},
                                           RateCase{"Negative", FakeReply::Json(200, R"({"creditToJadeRatio":-3})"), 500},
                                           RateCase{"ServiceDown", FakeReply::Json(503, "{}"), 500},
                                           RateCase{"NoAnswer", FakeReply::NoAnswer(), 500}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(CreditManagerTest, AFreshBalanceIsNotAskedAgainUntilAPurchaseOrASignOut) {
    Start();
    StartUpDone();
    // Counts the balance requests since the scene started, the one from start-up included.
    const auto balanceAsks = [this] {
        const auto paths = Paths();
        return std::count(paths.begin(), paths.end(), CreditAPIHandler::BALANCE_PATH);
    };
    manager->CheckBalance(true);
    Frames(4);
    EXPECT_EQ(balanceAsks(), 1) << "the start-up fetch is fresh";
    ASSERT_TRUE(Run(manager->BuyItem(HEAD, 1, "Failed to purchase item")));
    EXPECT_EQ(balanceAsks(), 2) << "the purchase reads the balance";
    // The purchase has already read the balance, yet it also leaves it marked as not fresh, so
    // this check asks a third time and the one after it does not.
    manager->CheckBalance(true);
    // The request is counted when it reaches the service, which is before its answer is handled,
    // so the wait also needs the client to be idle.
    ASSERT_TRUE(TickUntil([&] { return balanceAsks() == 3 && http.ActiveCount() == 0; }));
    manager->CheckBalance(true);
    Frames(4);
    EXPECT_EQ(balanceAsks(), 3);
    manager->OnUserSignedOut();
    EXPECT_EQ(manager->CurrentBalance, 0);
    EXPECT_TRUE(log.Contains("User signed out, reseting credit to 0, current balance = 0"));
    // Signing out cleared only the manager's own number. The source still says signed in, so this
    // check fetches again and brings back the 200 left after the purchase, 500 - 300.
    manager->CheckBalance(false);
    ASSERT_TRUE(TickUntil([&] { return balanceAsks() == 4 && http.ActiveCount() == 0; }));
    Frames(1);
    EXPECT_EQ(manager->CurrentBalance, 200);
}

TEST_F(CreditManagerTest, APurchaseIsChargedByTheServiceAndBringsTheBalanceAndTheCostumeBack) {
    Start();
    StartUpDone();
    std::vector<int> changes;
    // The event is static and the callback refers to a local vector, so the subscription must end
    // before this test returns.
    const int subscription = CreditManager::OnBalanceChanged.Subscribe([&](int b) { changes.push_back(b); });
    auto buy = manager->BuyItem(HEAD, 1, "Failed to purchase item");
    const auto message = Run(std::move(buy));
    CreditManager::OnBalanceChanged.Unsubscribe(subscription);
    EXPECT_EQ(message, std::optional<std::string>("Purchased 1 order.head"));
    EXPECT_EQ(credit.BalanceOf("user-1"), 200);
    EXPECT_EQ(manager->CurrentBalance, 200);
    // One change, straight from 500 to 200: the balance is not announced at a value in between.
    EXPECT_EQ(changes, std::vector<int>{200});
    EXPECT_TRUE(Record().HasObtainedItem(HEAD));
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(rewardTiles, 1);
    EXPECT_EQ(IAPLoadingOverlay::Instance->showCount(), 0);
    // A successful purchase is followed by two more requests, the balance read and the item sync,
    // so it is the third from the end.
    const auto request = credit.Requests()[credit.RequestCount() - 3];
    EXPECT_EQ(request.path, CreditAPIHandler::BUY_PATH);
    EXPECT_EQ(request.body, R"({"item_id":"order.head","amount":1})");
}

TEST_F(CreditManagerTest, AnotherSyncWhileOneRunsIsRefused) {
    Start();
    StartUpDone();
    // The delay keeps the first sync open while the second one is asked for.
    credit.OnceOn("GET", CreditAPIHandler::USER_ITEMS_PATH, FakeReply::Json(200, R"([{"id":"order.body","amount":1}])").Delay(300));
    const std::size_t before = credit.RequestCount();
    manager->AddUserObtainedItems();
    EXPECT_TRUE(manager->IsCheckingUserObtainedItem());
    manager->AddUserObtainedItems();
    ASSERT_TRUE(TickUntil([this] { return !manager->IsCheckingUserObtainedItem(); }));
    // One request for two calls, so the second was turned away before it sent anything.
    EXPECT_EQ(credit.RequestCount(), before + 1);
    EXPECT_TRUE(Record().HasObtainedItem(BODY));
    // The refused call must not leave a show of the overlay behind.
    EXPECT_EQ(IAPLoadingOverlay::Instance->showCount(), 0);
}

// One bad reply, used in turn for the balance, the item list and the purchase.
struct FaultCase {
    const char* name;
    FakeReply reply;
};
void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

class CreditFault : public CreditManagerTest, public ::testing::WithParamInterface<FaultCase> {};

// Whatever goes wrong, the balance shown, the save record and the coins stay as they were.
TEST_P(CreditFault, LeavesTheBalanceTheRecordAndTheCoinsAsTheyWere) {
    const FaultCase& c = GetParam();
    Start();
    StartUpDone();
    ASSERT_EQ(manager->CurrentBalance, 500);
    const std::size_t owned = Record().obtainedItems.size();

    // A scripted reply serves one request, so it is set again before each of the three calls.
    credit.OnceOn("GET", CreditAPIHandler::BALANCE_PATH, c.reply);
    // The 0 returned is the failure value of this call, not the balance; CurrentBalance keeps the
    // last number that was fetched.
    EXPECT_EQ(Run(manager->UpdateBalance(true)), 0);
    EXPECT_EQ(manager->CurrentBalance, 500);

    credit.OnceOn("GET", CreditAPIHandler::USER_ITEMS_PATH, c.reply);
    EXPECT_FALSE(Run(manager->AddUserObtainedItems(true)));
    // If the flag stayed set after a failure, later syncs would be refused as if one were still
    // running.
    EXPECT_FALSE(manager->IsCheckingUserObtainedItem());

    credit.OnceOn("POST", CreditAPIHandler::BUY_PATH, c.reply);
    const std::size_t sent = credit.RequestCount();
    EXPECT_EQ(Run(manager->BuyItem(HEAD, 1, "Failed to purchase item")), std::nullopt);
    // A successful purchase sends three requests; a failed one stops at the first, with no balance
    // read and no sync.
    EXPECT_EQ(credit.RequestCount(), sent + 1) << "a failed purchase asks nothing more";
    EXPECT_TRUE(PopupShown("Failed to purchase item"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Failed to purchase item: order.head"));

    EXPECT_EQ(manager->CurrentBalance, 500);
    EXPECT_EQ(Record().obtainedItems.size(), owned);
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(IAPLoadingOverlay::Instance->showCount(), 0);
}
// The 400 and 500 replies carry a message just as a successful purchase does, so the status must
// be what marks them as failures.
INSTANTIATE_TEST_SUITE_P(Faults, CreditFault,
                         ::testing::Values(FaultCase{"TimeOut", FakeReply::NoAnswer()},
                                           FaultCase{"Unauthorized", FakeReply::Json(401, R"({"message":"Unauthorized"})")},
                                           FaultCase{"RefusedWithAMessage", FakeReply::Json(400, R"({"message":"Not enough credit"})")},
                                           FaultCase{"ServerError", FakeReply::Json(500, R"({"message":"boom"})")},
                                           FaultCase{"NotJson", FakeReply::NotJson()},
                                           FaultCase{"Oversized", FakeReply::Oversized(CreditAPIHandler::MAX_REPLY_BYTES + 10)},
                                           FaultCase{"Dropped", FakeReply::Drop()}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(CreditManagerTest, WithoutAnErrorMessageAFailedPurchaseShowsNoPopup) {
    Start();
    StartUpDone();
    // An empty message turns off the popup only; the failure is still logged. The bed sets a price
    // for the head piece alone.
    EXPECT_EQ(Run(manager->BuyItem("no-such-item", 1, "")), std::nullopt);
    EXPECT_FALSE(UIPopup::Instance->IsShown());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Failed to purchase item: no-such-item"));
}
