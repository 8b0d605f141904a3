#include "game/shop/CreditAPIHandler.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace {
std::string Oversized() { return "the reply is over " + std::to_string(CreditAPIHandler::MAX_REPLY_BYTES) + " bytes"; }
bool Failed(const engine::HttpResponse& r) { return !r.Succeeded() || r.status < 200 || r.status >= 300; }
}  // namespace

std::string CreditAPIHandler::UserItem::ToString() const { return "InGameId: " + id + ", Amount: " + std::to_string(amount); }

CreditAPIHandler::CreditAPIHandler(std::string base, TokenSource token, engine::HttpClient* http_)
    : baseUrl(std::move(base)), accessToken(std::move(token)), http(http_) {
    while (!baseUrl.empty() && baseUrl.back() == '/') baseUrl.pop_back();
}

std::optional<engine::HttpRequest> CreditAPIHandler::Request(const char* method, const char* path, bool authorised, float timeout) const {
    if (baseUrl.empty()) {
        engine::Log::Warning(std::string("The credit service is offline; ") + path + " was not asked");
        return std::nullopt;
    }
    engine::HttpRequest request;
    request.method = method;
    request.url = baseUrl + path;
    request.timeoutSeconds = timeout;
    request.headers = {{"Content-Type", "application/json"}};
    if (authorised) {
        const auto token = accessToken ? accessToken() : std::nullopt;
        if (!token || token->empty()) {
            engine::Log::Error(std::string("Not signed in; ") + path + " was not asked");
            return std::nullopt;
        }
        request.headers.emplace_back("Authorization", "Bearer " + *token);
    }
    return request;
}

engine::Task<engine::HttpResponse> CreditAPIHandler::Send(engine::HttpRequest request, std::function<void()> OnTimedOut) {
    engine::HttpClient& client = http ? *http : engine::HttpClient::Shared();
    auto fetch = client.Fetch(std::move(request));
    engine::HttpResponse response = co_await fetch;
    if (response.result == engine::HttpResult::TimedOut && OnTimedOut) OnTimedOut();
    if (response.Succeeded() && response.body.size() > MAX_REPLY_BYTES) {
        response.result = engine::HttpResult::ConnectionError;
        response.error = Oversized();
    }
    co_return response;
}

std::string CreditAPIHandler::PurchaseBody(const std::string& itemID, int amount) {
    nlohmann::ordered_json body;
    body["item_id"] = itemID;
    body["amount"] = amount;
    return body.dump();
}

int CreditAPIHandler::ReadInteger(std::string_view body, const char* key, const char* record) {
    if (body.empty()) {
        engine::Log::Error("Error: Response is empty");
        return -1;
    }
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
    const auto number = value->get<long long>();
    return number < INT32_MIN || number > INT32_MAX ? -1 : static_cast<int>(number);
}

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

std::optional<std::vector<CreditAPIHandler::UserItem>> CreditAPIHandler::ReadUserItems(std::string_view body) {
    if (body.empty()) return std::nullopt;
    const auto json = nlohmann::json::parse(body, nullptr, false);
    if (json.is_null()) return std::nullopt;
    if (!json.is_array()) {
        engine::Log::Error("Error retrieving user's items : the reply is not a list");
        return std::nullopt;
    }
    std::vector<UserItem> items;
    for (const auto& entry : json) {
        if (!entry.is_object() || !entry.value("id", nlohmann::json()).is_string()) {
            engine::Log::Error("Error retrieving user's items : an entry has no id");
            return std::nullopt;
        }
        UserItem item;
        item.id = entry["id"].get<std::string>();
        if (const auto amount = entry.find("amount"); amount != entry.end() && amount->is_number_integer()) item.amount = amount->get<int>();
        items.push_back(std::move(item));
    }
    return items;
}

engine::Task<int> CreditAPIHandler::GetInteger(const char* path, bool authorised, const char* key, const char* record, float timeout,
                                              std::function<void()> OnTimedOut) {
    auto request = Request("GET", path, authorised, timeout);
    if (!request) co_return -1;
    auto send = Send(std::move(*request), std::move(OnTimedOut));
    const auto response = co_await send;
    if (Failed(response)) {
        engine::Log::Error("Error: " + response.error);
        co_return -1;
    }
    co_return ReadInteger(response.body, key, record);
}

engine::Task<int> CreditAPIHandler::GetBalance(float timeout, std::function<void()> OnTimedOut) {
    return GetInteger(BALANCE_PATH, true, "balance", "Balance", timeout, std::move(OnTimedOut));
}

engine::Task<int> CreditAPIHandler::GetCreditToJadeConversionRatio(float timeout, std::function<void()> OnTimedOut) {
    return GetInteger(RATE_PATH, false, "creditToJadeRatio", "CreditJadeConversionRatio", timeout, std::move(OnTimedOut));
}

engine::Task<std::optional<std::string>> CreditAPIHandler::BuyItem(std::string itemID, int amount, float timeout,
                                                                   std::function<void()> OnTimedOut) {
    auto request = Request("POST", BUY_PATH, true, timeout);
    if (!request) co_return std::nullopt;
    request->body = PurchaseBody(itemID, amount);
    auto send = Send(std::move(*request), std::move(OnTimedOut));
    const auto response = co_await send;
    if (Failed(response)) {
        engine::Log::Error("Error sending purchase request to server: " + response.error);
        co_return std::nullopt;
    }
    engine::Log::Info("Purchase request sent!");
    co_return ReadMessage(response.body);
}

engine::Task<std::optional<std::vector<CreditAPIHandler::UserItem>>> CreditAPIHandler::GetUserItems(float timeout,
                                                                                                   std::function<void()> OnTimedOut) {
    auto request = Request("GET", USER_ITEMS_PATH, true, timeout);
    if (!request) co_return std::nullopt;
    auto send = Send(std::move(*request), std::move(OnTimedOut));
    const auto response = co_await send;
    if (Failed(response)) {
        engine::Log::Error("Error retrieving user's items : " + response.error);
        co_return std::nullopt;
    }
    engine::Log::Info("Successfully retrieved user's items");
    co_return ReadUserItems(response.body);
}
