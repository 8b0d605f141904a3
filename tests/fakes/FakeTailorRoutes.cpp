/*
 * Answers the tailor's requests from memory, through handlers mounted on the credit fake's server.
 * A test or LocalServices seeds orders, finished costumes and prices with the plain methods, and
 * the handlers read and extend the same data. Orders, finished costumes, prices and the id counter
 * are guarded by `state`, because requests are answered on the credit fake's threads. Users and
 * balances stay with the credit fake: handlers ask it who is calling, and a new order is stored
 * only after it has taken the charge.
 */
#include "tests/fakes/FakeTailorRoutes.h"

#include <chrono>
#include <ctime>

namespace fakes {
namespace {
// Repeats the status inside the body, so a 401 carries {"code":401,"message":"Unauthorized"}.
FakeReply Message(int status, const std::string& text) { return FakeReply::JsonValue(status, {{"code", status}, {"message", text}}); }

// UTC in the form of the showcase dates, such as 2026-11-02T09:12:00Z: 20 characters and the
// terminator, well within the 32. gmtime_r fills the local `utc`, where gmtime would share one
// static buffer between threads.
std::string NowText() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}
}  // namespace

// The handlers capture `this`, so no request may reach them once this object is gone;
// LocalServices stops the credit fake before dropping the routes. The prices are set before
// mounting, so the first request already finds them.
FakeTailorRoutes::FakeTailorRoutes(FakeCreditService& credit_) : credit(credit_) {
    SetConfig(DEFAULT_REQUEST_COST, DEFAULT_ETA, DEFAULT_RESELL_PERCENTAGE);
    credit.Serve("POST", "/v1/tailor/create-order", [this](const RecordedRequest& r) { return CreateOrder(r); });
    credit.Serve("POST", "/v1/tailor/query-public-orders/", [this](const RecordedRequest& r) { return PublicOrders(r); });
    credit.Serve("GET", "/v1/tailor/query-user-orders/com.quillfen.loopline", [this](const RecordedRequest& r) { return UserOrders(r); });
    // The one route here that asks for no signed-in user.
    credit.Serve("GET", "/v1/tailor/get-public-config", [this](const RecordedRequest&) {
        std::lock_guard lock(state);
        return FakeReply::JsonValue(200, config);
    });
}

void FakeTailorRoutes::SetConfig(int requestCost, int eta, int resellPercentage) {
    std::lock_guard lock(state);
    config = {{"requestCost", requestCost}, {"eta", eta}, {"resellPercentage", resellPercentage}};
}

// The pack is registered first, because the move below empties `order`, and outside the lock, so
// `state` is not held during a call into the credit fake.
void FakeTailorRoutes::AddFinished(FinishedOrder order) {
    credit.SetPack(order.inGameID, order.price, order.pieces);
    std::lock_guard lock(state);
    finished.push_back(std::move(order));
}

// Seeds an order without charging for it; the caller picks the id, and `serial` does not advance.
void FakeTailorRoutes::AddOrder(const std::string& userId, Order order) {
    std::lock_guard lock(state);
    orders[userId].push_back(std::move(order));
}

// An unknown order id changes nothing.
void FakeTailorRoutes::SetStatus(const std::string& userId, const std::string& orderId, const std::string& status) {
    std::lock_guard lock(state);
    for (auto& order : orders[userId])
        if (order.id == orderId) order.status = status;
}

// Hands out a copy, which the caller can read without the lock while requests go on adding orders.
std::vector<FakeTailorRoutes::Order> FakeTailorRoutes::OrdersOf(const std::string& userId) {
    std::lock_guard lock(state);
    return orders[userId];
}

void FakeTailorRoutes::AddShowcase() {
    AddFinished({"Mirelle", "showcase-1", "order_sunflower", "2026-11-02T09:12:00Z", 14, "2026-11-20T18:30:00Z", 120,
                 {"com.quillfen.loopline.costume.custom.body.order_1"}});
    AddFinished({"Tobin", "showcase-2", "order_galaxy", "2026-11-28T16:40:00Z", 3, "2026-12-12T08:05:00Z", 200,
                 {"com.quillfen.loopline.costume.custom.leg.order_3", "com.quillfen.loopline.costume.custom.shoes.order_4"}});
}

// Checks the user, then the body, then the balance, so a refused request neither costs anything
// nor leaves an order behind.
FakeReply FakeTailorRoutes::CreateOrder(const RecordedRequest& request) {
    const auto user = credit.User(request);
    if (!user) return Message(401, "Unauthorized");
    // With `false` as the last argument a malformed body gives a discarded value instead of an
    // exception. It is not an object, so `field` yields null and the request ends as a 400.
    const auto body = nlohmann::json::parse(request.body, nullptr, false);
    const auto field = [](const nlohmann::json& object, const char* key) {
        return object.is_object() && object.contains(key) ? object.at(key) : nlohmann::json();
    };
    const auto order = field(body, "request");
    // The order of the tests matters: at("image") would throw on an absent key, and && reaches it
    // only after the image is known to be a string. rfind with position 0 is a prefix test.
    const bool valid = field(body, "app_id").is_string() && field(order, "message").is_string() && field(order, "image").is_string() &&
                       order.at("image").get<std::string>().rfind("data:image/png;base64,", 0) == 0;
    if (!valid) return Message(400, "Invalid request body");
    int cost = 0;
    {
        // The lock ends with this block, before Charge. `state` is not recursive, so still holding
        // it at the second lock below would hang the request.
        std::lock_guard lock(state);
        cost = config.value("requestCost", 0);
    }
    if (!credit.Charge(*user, cost)) return Message(400, "Not enough balance");
    std::lock_guard lock(state);
    // One counter serves all users: if two players order in turn, they get order-1 and order-2.
    Order created{"order-" + std::to_string(++serial), "pending", NowText(), order.at("message"), order.at("image")};
    orders[*user].push_back(created);
    return Message(200, "Order " + created.id + " created");
}

FakeReply FakeTailorRoutes::PublicOrders(const RecordedRequest& request) {
    if (!credit.User(request)) return Message(401, "Unauthorized");
    const auto body = nlohmann::json::parse(request.body, nullptr, false);
    if (!body.is_object() || !body.contains("app_id") || !body.at("app_id").is_string()) return Message(400, "Invalid request body");
    std::lock_guard lock(state);
    // Starting from array() makes an empty list go out as [] and not as null.
    nlohmann::json list = nlohmann::json::array();
    for (const auto& o : finished)
        list.push_back({{"userName", o.userName},
                        {"orderID", o.orderID},
                        {"inGameID", o.inGameID},
                        {"creationDate", o.creationDate},
                        {"totalSold", o.totalSold},
                        {"completionDate", o.completionDate},
                        {"price", o.price}});
    return FakeReply::JsonValue(200, list);
}

FakeReply FakeTailorRoutes::UserOrders(const RecordedRequest& request) {
    const auto user = credit.User(request);
    if (!user) return Message(401, "Unauthorized");
    std::lock_guard lock(state);
    nlohmann::json list = nlohmann::json::array();
    // Message and image are kept for OrdersOf but not sent back here.
    for (const auto& o : orders[*user]) list.push_back({{"id", o.id}, {"status", o.status}, {"date", o.date}});
    return FakeReply::JsonValue(200, list);
}

}  // namespace fakes
