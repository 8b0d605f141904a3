/*
 * Sends the credit service's requests and turns the replies into plain values. Each call builds a
 * request, awaits the transfer, sorts out failures and only then hands the body to a static
 * reader, which needs no network or object state. Failures are folded into the return value: -1
 * for integers, nullopt for the item list and an Outcome for a purchase.
 */
#include "game/shop/CreditAPIHandler.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

std::string CreditAPIHandler::UserItem::ToString() const { return "InGameId: " + id + ", Amount: " + std::to_string(amount); }

CreditAPIHandler::CreditAPIHandler(std::string base, TokenSource token, engine::HttpClient* http)
    : call(std::move(base), std::move(token), http, MAX_REPLY_BYTES) {}

// The ordered JSON type keeps the insertion order, so item "hat" with amount 2 gives
// {"item_id":"hat","amount":2}. The id must be valid UTF-8, since dump throws on anything else.
std::string CreditAPIHandler::PurchaseBody(const std::string& itemID, int amount) {
    nlohmann::ordered_json body;
    body["item_id"] = itemID;
    body["amount"] = amount;
    return body.dump();
}

// Keeps an absent value apart from a broken one. With the key "balance", {"balance":120} gives
// 120, {} and {"balance":null} give 0, and {"balance":1.5} or a body that is not an object gives
// -1.
int CreditAPIHandler::ReadInteger(std::string_view body, const char* key, const char* record) {
    if (body.empty()) {
        engine::Log::Error("Error: Response is empty");
        return -1;
    }
    // With exceptions turned off, malformed text yields a discarded value, which is not an object
    // and so fails the test below.
    const auto json = nlohmann::json::parse(body, nullptr, false);
    if (!json.is_object()) {
        engine::Log::Error(std::string("Failed to deserialize object into ") + record + " object");
        return -1;
    }
    const auto value = json.find(key);
    if (value == json.end() || value->is_null()) return 0;
    if (!value->is_number_integer()) {
        engine::Log::Error(std::string("Failed to deserialize object into ") + record + " object");
        return -1;
    }
    // Read wide and checked before narrowing: 3000000000 is above INT32_MAX and becomes -1 instead
    // of wrapping to some other figure.
    const auto number = value->get<long long>();
    return number < INT32_MIN || number > INT32_MAX ? -1 : static_cast<int>(number);
}

// A missing or non-string message also gives nullopt, but without a log line; BuyItem treats both
// cases as an unconfirmed purchase.
std::optional<std::string> CreditAPIHandler::ReadMessage(std::string_view body) {
    const auto json = nlohmann::json::parse(body, nullptr, false);
    if (!json.is_object()) {
        engine::Log::Error("Error sending purchase request to server: the reply is not an object");
        return std::nullopt;
    }
    const auto message = json.find("message");
    if (message == json.end() || !message->is_string()) return std::nullopt;
    return message->get<std::string>();
}

// An empty list means the player owns nothing, while nullopt means the reply could not be read.
// One entry without a string id rejects the whole reply, so a caller does not act on part of an
// inventory.
std::optional<std::vector<CreditAPIHandler::UserItem>> CreditAPIHandler::ReadUserItems(std::string_view body) {
    if (body.empty()) return std::nullopt;
    const auto json = nlohmann::json::parse(body, nullptr, false);
    // This is the JSON literal null, which ends quietly. Malformed text is a discarded value, not
    // null, and is logged by the array check below.
    if (json.is_null()) return std::nullopt;
    if (!json.is_array()) {
        engine::Log::Error("Error retrieving user's items : the reply is not a list");
        return std::nullopt;
    }
    std::vector<UserItem> items;
    for (const auto& entry : json) {
        // The object test must come first, because value() throws on other types. Its null default
        // lets a missing id and an id of the wrong type fail the same string test.
        if (!entry.is_object() || !entry.value("id", nlohmann::json()).is_string()) {
            engine::Log::Error("Error retrieving user's items : an entry has no id");
            return std::nullopt;
        }
        UserItem item;
        item.id = entry["id"].get<std::string>();
        // A missing or non-integer amount leaves the item at 0 but keeps it in the list, since the
        // id alone shows ownership.
        if (const auto amount = entry.find("amount"); amount != entry.end() && amount->is_number_integer()) item.amount = amount->get<int>();
        items.push_back(std::move(item));
    }
    return items;
}

engine::Task<int> CreditAPIHandler::GetInteger(const char* path, bool authorised, const char* key, const char* record, float timeout,
                                              std::function<void()> OnTimedOut) {
    auto request = call.Request("GET", path, authorised, timeout);
    // Without a request nothing is sent, and the caller gets the same -1 as for a failed transfer.
    if (!request) co_return -1;
    auto send = call.Send(std::move(*request), std::move(OnTimedOut));
    const auto response = co_await send;
    if (CreditServiceCall::Failed(response)) {
        engine::Log::Error("Error: " + engine::Log::Escape(response.error));
        co_return -1;
    }
    co_return ReadInteger(response.body, key, record);
}

engine::Task<int> CreditAPIHandler::GetBalance(float timeout, std::function<void()> OnTimedOut) {
    return GetInteger(BALANCE_PATH, true, "balance", "Balance", timeout, std::move(OnTimedOut));
}

// Asked without authorisation, unlike the balance, so the rate can be fetched before anyone signs
// in.
engine::Task<int> CreditAPIHandler::GetCreditToJadeConversionRatio(float timeout, std::function<void()> OnTimedOut) {
    return GetInteger(RATE_PATH, false, "creditToJadeRatio", "CreditJadeConversionRatio", timeout, std::move(OnTimedOut));
}

engine::Task<CreditAPIHandler::PurchaseReply> CreditAPIHandler::BuyItem(std::string itemID, int amount, float timeout,
                                                                     std::function<void()> OnTimedOut) {
    using Outcome = PurchaseReply::Outcome;
    auto request = call.Request("POST", BUY_PATH, true, timeout);
    if (!request) co_return PurchaseReply{Outcome::Refused, std::nullopt};
    request->body = PurchaseBody(itemID, amount);
    auto send = call.Send(std::move(*request), std::move(OnTimedOut));
    const auto response = co_await send;
    if (CreditServiceCall::Failed(response)) {
        engine::Log::Error("Error sending purchase request to server: " + engine::Log::Escape(response.error));
        // An error that the service itself answered is a refusal. Without an answer the request
        // may still have been carried out, so the outcome stays open.
        co_return PurchaseReply{CreditServiceCall::Answered(response) ? Outcome::Refused : Outcome::Unknown, std::nullopt};
    }
    engine::Log::Info("Purchase request sent!");
    auto message = ReadMessage(response.body);
    // A successful transfer is not enough to report Bought: without a confirmation text the caller
    // has to check the balance and the items.
    if (!message || message->empty()) co_return PurchaseReply{Outcome::Unknown, std::nullopt};
    co_return PurchaseReply{Outcome::Bought, std::move(message)};
}

engine::Task<std::optional<std::vector<CreditAPIHandler::UserItem>>> CreditAPIHandler::GetUserItems(float timeout,
                                                                                                   std::function<void()> OnTimedOut) {
    auto request = call.Request("GET", USER_ITEMS_PATH, true, timeout);
    if (!request) co_return std::nullopt;
    auto send = call.Send(std::move(*request), std::move(OnTimedOut));
    const auto response = co_await send;
    // The body is read only after this test, so an error page is not mistaken for an inventory.
    if (CreditServiceCall::Failed(response)) {
        engine::Log::Error("Error retrieving user's items : " + engine::Log::Escape(response.error));
        co_return std::nullopt;
    }
    engine::Log::Info("Successfully retrieved user's items");
    co_return ReadUserItems(response.body);
}
