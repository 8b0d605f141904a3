#include "game/shop/CreditAPIHandler.h"

#include <gtest/gtest.h>

#include "tests/auth/AuthTestBed.h"
#include "tests/fakes/FakeCreditService.h"
#include "tests/fakes/FakeService.h"

using fakes::FakeReply;

// The four credit calls against a scripted service, with the token the test says.
class CreditAPIHandlerTest : public AuthTestBed {
protected:
    // The service has to be running before the handler is built, because the handler gets its base
    // URL at construction. If the start fails, the fatal assertion keeps the test body from
    // running with a null handler.
    void SetUp() override {
        AuthTestBed::SetUp();
        ASSERT_TRUE(service.Start());
        handler = std::make_unique<CreditAPIHandler>(service.BaseUrl(), [this] { return token; }, &http);
    }
    fakes::FakeService service;
    std::optional<std::string> token = "token-1";
    std::unique_ptr<CreditAPIHandler> handler;
    // Adds up over the calls of one test and is not reset between them.
    int timedOut = 0;
    std::function<void()> onTimedOut = [this] { ++timedOut; };
};

// An empty logged text means the log is not checked for that case, not that nothing was logged.
struct BalanceCase {
    const char* name;
    FakeReply reply;
    int balance;
    std::string logged;
};
// GoogleTest finds this by argument lookup and shows the case's name in its messages instead of
// the raw bytes of the struct.
void PrintTo(const BalanceCase& c, std::ostream* os) { *os << c.name; }

class CreditBalanceTest : public CreditAPIHandlerTest, public ::testing::WithParamInterface<BalanceCase> {};

TEST_P(CreditBalanceTest, GivesTheBalanceOrMinusOne) {
    const auto& c = GetParam();
    service.On("GET", CreditAPIHandler::BALANCE_PATH, c.reply);
    EXPECT_EQ(Run(handler->GetBalance(10, nullptr)), c.balance);
    if (!c.logged.empty()) {
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.logged));
    }
    // Each case reaches the service, the dropped and oversized ones too, so the last recorded
    // request is there to check whatever the reply was.
    const auto request = service.Requests().back();
    EXPECT_EQ(request.Header("Authorization"), "Bearer token-1");
    EXPECT_EQ(request.Header("Content-Type"), "application/json");
}

// An object without a balance reads as 0, while a body that is no object at all gives -1: "{}"
// against "null". The oversized reply is just 10 bytes over the limit, so it is the limit that
// refuses it.
INSTANTIATE_TEST_SUITE_P(
    Replies, CreditBalanceTest,
    ::testing::Values(BalanceCase{"Balance", FakeReply::Json(200, R"({"balance":42,"other":1})"), 42, ""},
                      BalanceCase{"EmptyObject", FakeReply::Json(200, "{}"), 0, ""},
                      BalanceCase{"Null", FakeReply::Json(200, "null"), -1, "Failed to deserialize object into Balance object"},
                      BalanceCase{"EmptyBody", FakeReply::Text(200, ""), -1, "Error: Response is empty"},
                      BalanceCase{"NotJson", FakeReply::NotJson(), -1, "Failed to deserialize object into Balance object"},
                      BalanceCase{"Unauthorized", FakeReply::Json(401, R"({"message":"Unauthorized"})"), -1, "Error: HTTP/1.1 401"},
                      BalanceCase{"ServerError", FakeReply::Json(500, "{}"), -1, "Error: HTTP/1.1 500"},
                      BalanceCase{"Oversized", FakeReply::Oversized(CreditAPIHandler::MAX_REPLY_BYTES + 10), -1, "Error: the reply is over"},
                      BalanceCase{"Dropped", FakeReply::Drop(), -1, "Error: "}));

TEST_F(CreditAPIHandlerTest, TheRateIsAskedWithoutATokenAndAMissingRateReadsZero) {
    service.On("GET", CreditAPIHandler::RATE_PATH, FakeReply::Json(200, R"({"creditToJadeRatio":160})"));
    EXPECT_EQ(Run(handler->GetCreditToJadeConversionRatio(10, nullptr)), 160);
    // The token goes away between the two fetches, so the last request shows that the rate needs
    // none. A missing rate is 0 here, whereas a failed fetch is -1.
    token.reset();
    service.On("GET", CreditAPIHandler::RATE_PATH, FakeReply::Json(200, "{}"));
    EXPECT_EQ(Run(handler->GetCreditToJadeConversionRatio(10, nullptr)), 0);
    const auto request = service.Requests().back();
    EXPECT_EQ(request.Header("Content-Type"), "application/json");
    EXPECT_FALSE(request.Header("Authorization"));
}

TEST_F(CreditAPIHandlerTest, APurchaseSendsItsBodyAndOnlyASuccessfulTransferCounts) {
    service.On("POST", CreditAPIHandler::BUY_PATH, FakeReply::Json(200, R"({"message":"Purchased"})"));
    EXPECT_EQ(Run(handler->BuyItem("maid\"dress", 2, 10, nullptr)).message, std::optional<std::string>("Purchased"));
    EXPECT_EQ(service.Requests().back().body, R"({"item_id":"maid\"dress","amount":2})");
    EXPECT_TRUE(log.Contains("Purchase request sent!"));

    service.On("POST", CreditAPIHandler::BUY_PATH, FakeReply::Json(200, "{}"));
    EXPECT_EQ(Run(handler->BuyItem("a", 1, 10, nullptr)).message, std::nullopt);
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "Error sending purchase request"));
    service.On("POST", CreditAPIHandler::BUY_PATH, FakeReply::Json(400, R"({"message":"Not enough credit"})"));
    EXPECT_EQ(Run(handler->BuyItem("a", 1, 10, nullptr)).message, std::nullopt);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Error sending purchase request to server: HTTP/1.1 400"));
}

struct PurchaseCase {
    const char* name;
    FakeReply reply;
    CreditAPIHandler::PurchaseReply::Outcome outcome;
};
void PrintTo(const PurchaseCase& c, std::ostream* os) { *os << c.name; }

class CreditPurchaseOutcome : public CreditAPIHandlerTest, public ::testing::WithParamInterface<PurchaseCase> {};

// Only the service's own error answer says that nothing was charged; a reply that never came whole, or a
// success without a confirmation, leaves the purchase unknown.
TEST_P(CreditPurchaseOutcome, TellsABoughtARefusedAndAnUnconfirmedPurchaseApart) {
    const auto& c = GetParam();
    service.On("POST", CreditAPIHandler::BUY_PATH, c.reply);
    const auto reply = Run(handler->BuyItem("a", 1, 10, nullptr));
    EXPECT_EQ(reply.outcome, c.outcome);
    EXPECT_EQ(reply.message.has_value(), c.outcome == CreditAPIHandler::PurchaseReply::Outcome::Bought);
}

using PurchaseOutcome = CreditAPIHandler::PurchaseReply::Outcome;
INSTANTIATE_TEST_SUITE_P(
    Replies, CreditPurchaseOutcome,
    ::testing::Values(PurchaseCase{"Confirmed", FakeReply::Json(200, R"({"message":"Purchased"})"), PurchaseOutcome::Bought},
                      PurchaseCase{"NotEnoughCredit", FakeReply::Json(400, R"({"message":"Not enough credit"})"), PurchaseOutcome::Refused},
                      PurchaseCase{"Unauthorized", FakeReply::Json(401, R"({"message":"Unauthorized"})"), PurchaseOutcome::Refused},
                      PurchaseCase{"ServerError", FakeReply::Json(500, "{}"), PurchaseOutcome::Refused},
                      PurchaseCase{"EmptyObject", FakeReply::Json(200, "{}"), PurchaseOutcome::Unknown},
                      PurchaseCase{"EmptyMessage", FakeReply::Json(200, R"({"message":""})"), PurchaseOutcome::Unknown},
                      PurchaseCase{"EmptyBody", FakeReply::Text(200, ""), PurchaseOutcome::Unknown},
                      PurchaseCase{"NotJson", FakeReply::NotJson(), PurchaseOutcome::Unknown},
                      PurchaseCase{"Oversized", FakeReply::Oversized(CreditAPIHandler::MAX_REPLY_BYTES + 10), PurchaseOutcome::Unknown},
                      PurchaseCase{"Dropped", FakeReply::Drop(), PurchaseOutcome::Unknown},
                      PurchaseCase{"TimedOut", FakeReply::NoAnswer(), PurchaseOutcome::Unknown}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(CreditAPIHandlerTest, TheOwnedItemsAreAListAnEmptyOneIncluded) {
    service.On("GET", CreditAPIHandler::USER_ITEMS_PATH, FakeReply::Json(200, R"([{"id":"maid-dress","amount":1}])"));
    const auto items = Run(handler->GetUserItems(10, nullptr));
    ASSERT_TRUE(items);
    ASSERT_EQ(items->size(), 1u);
    EXPECT_EQ((*items)[0].ToString(), "InGameId: maid-dress, Amount: 1");
    service.On("GET", CreditAPIHandler::USER_ITEMS_PATH, FakeReply::Json(200, "[]"));
    // The stand-by list has one element, so a failed call would give size 1. Only a present but
    // empty list gives 0.
    EXPECT_EQ(Run(handler->GetUserItems(10, nullptr)).value_or(std::vector<CreditAPIHandler::UserItem>{{"x", 1}}).size(), 0u);
    // All three are valid JSON, but not a list of items with ids: null, a bare object, and an
    // element without an id.
    for (const char* body : {"null", R"({"id":"a"})", R"([{"amount":1}])"}) {
        service.On("GET", CreditAPIHandler::USER_ITEMS_PATH, FakeReply::Json(200, body));
        EXPECT_FALSE(Run(handler->GetUserItems(10, nullptr))) << body;
    }
    // The body alone would pass as an empty list; the status has to decide first.
    service.On("GET", CreditAPIHandler::USER_ITEMS_PATH, FakeReply::Json(503, "[]"));
    EXPECT_FALSE(Run(handler->GetUserItems(10, nullptr)));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Error retrieving user's items : HTTP/1.1 503"));
}

TEST_F(CreditAPIHandlerTest, WithoutATokenTheAuthorisedCallsAreNotSent) {
    token.reset();
    EXPECT_EQ(Run(handler->GetBalance(10, nullptr)), -1);
    EXPECT_EQ(Run(handler->BuyItem("a", 1, 10, nullptr)).outcome, PurchaseOutcome::Refused) << "never sent: nothing charged";
    EXPECT_FALSE(Run(handler->GetUserItems(10, nullptr)));
    EXPECT_EQ(service.RequestCount(), 0u);
}

TEST_F(CreditAPIHandlerTest, AServiceThatNeverAnswersGivesEveryFailureValueAndCallsTheTimeOutOnce) {
    service.SetFallback(FakeReply::NoAnswer());
    EXPECT_EQ(Run(handler->GetBalance(10, onTimedOut)), -1);
    EXPECT_EQ(timedOut, 1);
    EXPECT_EQ(Run(handler->BuyItem("a", 1, 10, onTimedOut)).message, std::nullopt);
    EXPECT_FALSE(Run(handler->GetUserItems(10, onTimedOut)));
    EXPECT_EQ(Run(handler->GetCreditToJadeConversionRatio(10, onTimedOut)), -1);
    EXPECT_EQ(timedOut, 4);
}

TEST_F(CreditAPIHandlerTest, ThePurchaseFakeChargesOnlyWhatTheBalancePays) {
    fakes::FakeCreditService credit([](const std::string& t) { return t == "token-1" ? std::optional<std::string>("user-1") : std::nullopt; });
    ASSERT_TRUE(credit.Start());
    CreditAPIHandler live(credit.BaseUrl(), [this] { return token; }, &http);
    credit.SetPrice("maid-dress", 300);
    EXPECT_EQ(Run(live.GetBalance(10, nullptr)), fakes::FakeCreditService::NEW_USER_COINS);
    EXPECT_TRUE(Run(live.BuyItem("maid-dress", 1, 10, nullptr)).message);
    EXPECT_EQ(Run(live.GetBalance(10, nullptr)), 200);
    EXPECT_FALSE(Run(live.BuyItem("maid-dress", 1, 10, nullptr)).message);
    EXPECT_EQ(Run(live.GetBalance(10, nullptr)), 200);
    const auto items = Run(live.GetUserItems(10, nullptr));
    ASSERT_TRUE(items);
    ASSERT_EQ(items->size(), 1u);
    EXPECT_EQ((*items)[0].id, "maid-dress");
    token = "someone-else";
    EXPECT_EQ(Run(live.GetBalance(10, nullptr)), -1);
}

// The fake's lost reply acts as the real service would before the answer goes missing.
TEST_F(CreditAPIHandlerTest, ALostPurchaseReplyStillChargesOnTheFakeAndReadsAsUnknown) {
    fakes::FakeCreditService credit([](const std::string& t) { return t == "token-1" ? std::optional<std::string>("user-1") : std::nullopt; });
    ASSERT_TRUE(credit.Start());
    CreditAPIHandler live(credit.BaseUrl(), [this] { return token; }, &http);
    credit.SetPrice("maid-dress", 300);
    credit.OnceOn("POST", CreditAPIHandler::BUY_PATH, FakeReply::LostReply());
    EXPECT_EQ(Run(live.BuyItem("maid-dress", 1, 10, nullptr)).outcome, PurchaseOutcome::Unknown);
    EXPECT_EQ(credit.BalanceOf("user-1"), 200);
    EXPECT_EQ(credit.OwnedBy("user-1", "maid-dress"), 1);
}
