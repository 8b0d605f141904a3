/*
 * Sends the tailor client's calls to a local scripted service and checks what goes out on the wire
 * and what comes back to the caller. The calls are an order, the public list, the player's own
 * orders and the price settings. An order's reply is sorted into accepted, refused or unknown, and
 * the caller must keep the last two apart because an unknown order may already be charged. The
 * other calls give an empty optional on failure. The sign-in token is read through a callback, so
 * a test can change it between calls.
 */
#include "game/tailor/TailorAPIHandler.h"

#include <gtest/gtest.h>

#include "tests/auth/AuthTestBed.h"
#include "tests/fakes/FakeService.h"

using fakes::FakeReply;
using Tailor = TailorAPIHandler;
using Outcome = TailorAPIHandler::OrderReply::Outcome;

// The four tailor calls against a scripted service, with the token the test says.
class TailorAPIHandlerTest : public AuthTestBed {
protected:
    // The service starts first because the handler is built with its base URL. The lambda reads
    // the token field at the time of the call, so changing or resetting the field later takes
    // effect without a new handler.
    void SetUp() override {
        AuthTestBed::SetUp();
        ASSERT_TRUE(service.Start());
        handler = std::make_unique<Tailor>(service.BaseUrl(), [this] { return token; }, &http);
    }
    // Gives the same reply to all four routes, so one table row can test how each call takes the
    // same fault.
    void AllReply(const FakeReply& reply) {
        service.On("POST", Tailor::CREATE_ORDER_PATH, reply);
        service.On("POST", Tailor::PUBLIC_ORDERS_PATH, reply);
        service.On("GET", Tailor::USER_ORDERS_PATH, reply);
        service.On("GET", Tailor::CONFIG_PATH, reply);
    }
    fakes::FakeService service;
    std::optional<std::string> token = "token-1";
    std::unique_ptr<Tailor> handler;
    // Counts how often the calls report a time-out; only the calls that are handed the callback
    // can raise it.
    int timedOut = 0;
    std::function<void()> onTimedOut = [this] { ++timedOut; };
};

struct FaultCase {
    const char* name;
    FakeReply reply;
    // What the order call passes on: the error reply's message, or nothing readable.
    bool orderAnswered;
    // Empty with orderAnswered set means a reply that was read but holds no message, such as "{}".
    std::optional<std::string> orderMessage;
    std::string logged;
    // Refused: the service's own error answer. Unknown: the order may have been created and charged.
    Outcome orderOutcome;
};
void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

class TailorFaultTest : public TailorAPIHandlerTest, public ::testing::WithParamInterface<FaultCase> {};

// Every fault leaves each call with its failure value and a line naming it; only an order's whole error
// reply is passed on, and never as an accepted order.
TEST_P(TailorFaultTest, EveryCallFailsCleanly) {
    const auto& c = GetParam();
    AllReply(c.reply);
    const auto order = Run(handler->SendRequest("A red cape", nullptr, 10, onTimedOut));
    EXPECT_EQ(order.response.has_value(), c.orderAnswered);
    // The message can be compared only when a reply was read; the check above has already fixed
    // which case applies.
    if (order.response) {
        EXPECT_EQ(order.response->message, c.orderMessage);
    }
    EXPECT_EQ(order.outcome, c.orderOutcome);
    // These three return an empty optional for a failure, which is different from a list with
    // nothing in it.
    EXPECT_FALSE(Run(handler->GetAllCompletedOrdersPublicInfo(10, onTimedOut)));
    EXPECT_FALSE(Run(handler->GetOrderStatus(10, onTimedOut)));
    EXPECT_FALSE(Run(handler->GetTailorConfiguration()));
    // The log gathers lines from all four calls, so this shows that the fault was named by at
    // least one of them; the next check is for the order's own line.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.logged)) << c.logged;
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Error sending costume order: "));
}

// An error status settles an order as Refused even when its body can't be read, as with the HTML
// page sent with 500. A garbled, oversized or dropped reply settles nothing, so the order is
// Unknown. The oversized reply is ten bytes past the limit.
INSTANTIATE_TEST_SUITE_P(
    Faults, TailorFaultTest,
    ::testing::Values(FaultCase{"Unauthorized", FakeReply::Json(401, R"({"message":"Unauthorized"})"), true, "Unauthorized", "Error: HTTP/1.1 401",
                                Outcome::Refused},
                      FaultCase{"NotEnoughBalance", FakeReply::Json(400, R"({"code":400,"message":"Not enough balance"})"), true,
                                "Not enough balance", "Error sending costume order: HTTP/1.1 400", Outcome::Refused},
                      FaultCase{"ServerError", FakeReply::Json(503, "{}"), true, std::nullopt, "Error: HTTP/1.1 503", Outcome::Refused},
                      FaultCase{"ServerErrorPage", FakeReply::Text(500, "<html>down</html>", "text/html"), false, std::nullopt,
                                "Error: HTTP/1.1 500", Outcome::Refused},
                      FaultCase{"NotJson", FakeReply::NotJson(), false, std::nullopt, "Exception: ", Outcome::Unknown},
                      FaultCase{"Oversized", FakeReply::Oversized(Tailor::MAX_REPLY_BYTES + 10), false, std::nullopt, "Error: the reply is over",
                                Outcome::Unknown},
                      FaultCase{"Dropped", FakeReply::Drop(), false, std::nullopt, "Error: ", Outcome::Unknown}));

TEST_F(TailorAPIHandlerTest, AServiceThatNeverAnswersTimesEveryCallOutAfterTenSeconds) {
    AllReply(FakeReply::NoAnswer());
    // Only the order is timed; the two list calls are checked through the callback count.
    const double start = engine::Time::unscaledTime;
    EXPECT_EQ(Run(handler->SendRequest("A red cape", nullptr, 10, onTimedOut)).outcome, Outcome::Unknown);
    EXPECT_GE(engine::Time::unscaledTime - start, 10);
    EXPECT_FALSE(Run(handler->GetAllCompletedOrdersPublicInfo(10, onTimedOut)));
    EXPECT_FALSE(Run(handler->GetOrderStatus(10, onTimedOut)));
    // One time-out for each of the three calls that take the callback. GetTailorConfiguration has
    // no parameter for it, so it is left out of the count.
    EXPECT_EQ(timedOut, 3);
    // The price settings carry a time-out of their own.
    EXPECT_FALSE(Run(handler->GetTailorConfiguration()));
}

TEST_F(TailorAPIHandlerTest, AnOrderWithoutAPictureSendsTheBarePrefixAndTheMessage) {
    service.On("POST", Tailor::CREATE_ORDER_PATH, FakeReply::Json(200, R"({"code":200,"message":"Order created"})"));
    // The quotes in the message must arrive escaped in the JSON body. The null callback shows that
    // a caller needn't listen for time-outs.
    const auto reply = Run(handler->SendRequest("A \"red\" cape", nullptr, 10, nullptr));
    EXPECT_EQ(reply.outcome, Outcome::Accepted);
    ASSERT_TRUE(reply.response);
    EXPECT_EQ(reply.response->code, 200);
    EXPECT_EQ(reply.response->message, "Order created");
    EXPECT_TRUE(log.Contains("Costume order sent!"));
    const auto request = service.Requests().back();
    // The body is compared as a whole string, so the order of the keys and the spacing are fixed
    // by this test too. Without a picture the image field keeps its data prefix with nothing after
    // it.
    EXPECT_EQ(request.body, R"({"request":{"image":"data:image/png;base64,","message":"A \"red\" cape"},"app_id":"com.quill.zippytwirler"})");
    EXPECT_EQ(request.Header("Authorization"), "Bearer token-1");
    EXPECT_EQ(request.Header("Content-Type"), "application/json");
}

TEST_F(TailorAPIHandlerTest, AMessageWithBrokenUtf8GoesOutWithTheReplacementCharacter) {
    service.On("POST", Tailor::CREATE_ORDER_PATH, FakeReply::Json(200, R"({"message":"ok"})"));
    // 0xC3 opens a two-byte character, but a blank follows, so the sequence is broken. The bytes
    // EF BF BD are the replacement character U+FFFD in UTF-8; the text around it must stay as
    // typed.
    EXPECT_EQ(Run(handler->SendRequest("caf\xC3 cape", nullptr, 10, nullptr)).outcome, Outcome::Accepted);
    EXPECT_NE(service.Requests().back().body.find("caf\xEF\xBF\xBD cape"), std::string::npos);
}

// The service said yes without a readable word: the order may well exist, so it is not a failure.
TEST_F(TailorAPIHandlerTest, AnAcceptedOrderWithAnEmptyBodyReadsAsNothingAndIsUnknown) {
    service.On("POST", Tailor::CREATE_ORDER_PATH, FakeReply::Text(200, ""));
    const auto reply = Run(handler->SendRequest("", nullptr, 10, nullptr));
    EXPECT_FALSE(reply.response);
    EXPECT_EQ(reply.outcome, Outcome::Unknown);
    // The line is logged although the outcome is Unknown, so finding it in a log doesn't prove
    // that the order was accepted.
    EXPECT_TRUE(log.Contains("Costume order sent!"));
}

// Records are read leniently: unknown fields are ignored, a missing text reads as "" and a number
// of the wrong type as 0, so "many" gives a totalSold of 0 and the record is kept.
TEST_F(TailorAPIHandlerTest, ThePublicListAlwaysSendsTheSameBodyAndReadsItsRecords) {
    service.On("POST", Tailor::PUBLIC_ORDERS_PATH,
               FakeReply::Json(200, R"([{"userName":"Mi<b>relle","orderID":"o1","inGameID":"order_sunflower","creationDate":"2026-11-02",
                   "totalSold":14,"completionDate":"2026-11-20T18:30:00Z","price":120,"extra":true},{"userName":"Tobin","totalSold":"many"}])"));
    const auto list = Run(handler->GetAllCompletedOrdersPublicInfo(10, nullptr));
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 2u);
    // The name comes through with its tag in place; the handler doesn't strip markup from what the
    // service sends.
    EXPECT_EQ((*list)[0].userName, "Mi<b>relle");
    EXPECT_EQ((*list)[0].inGameID, "order_sunflower");
    EXPECT_EQ((*list)[0].totalSold, 14);
    EXPECT_EQ((*list)[0].price, 120);
    EXPECT_EQ((*list)[1].totalSold, 0);
    EXPECT_EQ((*list)[1].inGameID, "");
    // The second request must carry the new token, which shows that it is asked for on each call
    // and not kept from the first.
    token = "token-2";
    Run(handler->GetAllCompletedOrdersPublicInfo(10, nullptr));
    const auto requests = service.Requests();
    ASSERT_EQ(requests.size(), 2u);
    // The token travels in the header alone, so the body is the same for both requests.
    for (const auto& r : requests) EXPECT_EQ(r.body, R"({"app_id": "com.quillfen.fernwick"})");
    EXPECT_EQ(requests[1].Header("Authorization"), "Bearer token-2");
}

// No count means the call failed, while 0 means the service answered with an empty list. An empty
// logged text skips the log check.
struct ListReplyCase {
    const char* name;
    const char* body;
    std::optional<std::size_t> count;
    std::string logged;
};
void PrintTo(const ListReplyCase& c, std::ostream* os) { *os << c.name; }

class TailorListReplyTest : public TailorAPIHandlerTest, public ::testing::WithParamInterface<ListReplyCase> {};

TEST_P(TailorListReplyTest, BothListsReadTheSameWay) {
    const auto& c = GetParam();
    service.On("POST", Tailor::PUBLIC_ORDERS_PATH, FakeReply::Json(200, c.body));
    service.On("GET", Tailor::USER_ORDERS_PATH, FakeReply::Json(200, c.body));
    const auto publicList = Run(handler->GetAllCompletedOrdersPublicInfo(10, nullptr));
    const auto own = Run(handler->GetOrderStatus(10, nullptr));
    // Turns each result into an optional count, so a failed call and an empty list stay different
    // in the comparison.
    EXPECT_EQ(publicList ? std::optional(publicList->size()) : std::nullopt, c.count);
    EXPECT_EQ(own ? std::optional(own->size()) : std::nullopt, c.count);
    if (!c.logged.empty()) {
        // Two lines, one from each call: both lists must report the same fault in the same words.
        EXPECT_EQ(log.Count(c.logged), 2) << c.logged;
    }
}

// A list with one element that isn't an object is rejected as a whole, even though its first
// record is good. This is stricter than for a bad field inside a record, which just takes its
// default.
INSTANTIATE_TEST_SUITE_P(Replies, TailorListReplyTest,
                         ::testing::Values(ListReplyCase{"EmptyArray", "[]", 0u, ""},
                                           ListReplyCase{"Null", "null", std::nullopt, "Error: Failed to deserialize response"},
                                           ListReplyCase{"Object", R"({"id":"o1"})", std::nullopt, "Error: Failed to deserialize response"},
                                           ListReplyCase{"NotAnObjectInside", R"([{"id":"o1"}, 3])", std::nullopt,
                                                         "Error: Failed to deserialize response"},
                                           ListReplyCase{"EmptyBody", "", std::nullopt, "Error: Response is empty"}));

// The second record has only an id, and its missing status must read as "" instead of failing the
// list.
TEST_F(TailorAPIHandlerTest, ThePlayersOrdersAreAskedWithAGetAndNoBody) {
    service.On("GET", Tailor::USER_ORDERS_PATH,
               FakeReply::Json(200, R"([{"id":"o7","status":"rejected","date":"2026-12-01T10:00:00Z"},{"id":"o8"}])"));
    const auto orders = Run(handler->GetOrderStatus(10, nullptr));
    ASSERT_TRUE(orders);
    ASSERT_EQ(orders->size(), 2u);
    EXPECT_EQ((*orders)[0].status, "rejected");
    EXPECT_EQ((*orders)[0].date, "2026-12-01T10:00:00Z");
    EXPECT_EQ((*orders)[1].status, "");
    const auto request = service.Requests().back();
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.body, "");
    EXPECT_EQ(request.Header("Authorization"), "Bearer token-1");
}

// No requestCost means that the call must give no configuration at all.
struct ConfigCase {
    const char* name;
    FakeReply reply;
    std::optional<int> requestCost;
};
void PrintTo(const ConfigCase& c, std::ostream* os) { *os << c.name; }

class TailorConfigTest : public TailorAPIHandlerTest, public ::testing::WithParamInterface<ConfigCase> {};

// The price settings: no price unless the service answered 2xx with an object.
TEST_P(TailorConfigTest, GivesAPriceOnlyForAGoodReply) {
    const auto& c = GetParam();
    service.On("GET", Tailor::CONFIG_PATH, c.reply);
    const auto config = Run(handler->GetTailorConfiguration());
    EXPECT_EQ(config ? std::optional(config->requestCost) : std::nullopt, c.requestCost);
    const auto request = service.Requests().back();
    // The prices are asked for without a token even though the fixture has one, which is why they
    // can also be read when signed out.
    EXPECT_FALSE(request.HasHeader("Authorization"));
    EXPECT_EQ(request.Header("Content-Type"), "application/json");
}

// ErrorWithPrices has a body that could be read, so only its 500 status turns it away. In the rows
// with status 200 the body is at fault.
INSTANTIATE_TEST_SUITE_P(
    Replies, TailorConfigTest,
    ::testing::Values(ConfigCase{"Prices", FakeReply::Json(200, R"({"requestCost":100,"eta":72,"resellPercentage":10,"x":1})"), 100},
                      ConfigCase{"ErrorWithPrices", FakeReply::Json(500, R"({"requestCost":100,"eta":72})"), std::nullopt},
                      ConfigCase{"NotJson", FakeReply::NotJson(), std::nullopt},
                      ConfigCase{"Null", FakeReply::Json(200, "null"), std::nullopt},
                      ConfigCase{"Empty", FakeReply::Text(200, ""), std::nullopt}));

TEST_F(TailorAPIHandlerTest, SignedOutTheAuthorisedCallsAreNotSentButThePricesAre) {
    token.reset();
    service.On("GET", Tailor::CONFIG_PATH, FakeReply::Json(200, R"({"requestCost":100})"));
    // Refused and not Unknown: the missing token stops the order before anything is sent, so the
    // caller may let the player try again.
    EXPECT_EQ(Run(handler->SendRequest("A red cape", nullptr, 10, nullptr)).outcome, Outcome::Refused) << "never sent: nothing charged";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Error sending costume order: Not signed in"));
    EXPECT_FALSE(Run(handler->GetAllCompletedOrdersPublicInfo(10, nullptr)));
    EXPECT_FALSE(Run(handler->GetOrderStatus(10, nullptr)));
    // Checked before the price call, to show that the three calls above sent nothing; the single
    // request counted afterwards is then the price call's.
    EXPECT_EQ(service.RequestCount(), 0u);
    EXPECT_TRUE(Run(handler->GetTailorConfiguration()));
    EXPECT_EQ(service.RequestCount(), 1u);
}

TEST_F(TailorAPIHandlerTest, WithNoHostEveryCallSaysOffline) {
    // A second handler with an empty base URL, sharing the fixture's token and HTTP client. The
    // token is present, so the missing host is the only reason for the failures.
    Tailor offline("", [this] { return token; }, &http);
    EXPECT_FALSE(offline.Online());
    EXPECT_FALSE(Run(offline.SendRequest("A red cape", nullptr, 10, nullptr)).response);
    EXPECT_FALSE(Run(offline.GetAllCompletedOrdersPublicInfo(10, nullptr)));
    EXPECT_FALSE(Run(offline.GetOrderStatus(10, nullptr)));
    EXPECT_FALSE(Run(offline.GetTailorConfiguration()));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "The credit service is offline"));
}
