/*
 * Keeps a small shop in memory and answers its routes from it. The constructor ties each route to
 * a handler; those that need a user pass the request through User first and then work on the maps
 * under `state`. Tests reach the same maps through the public methods while server threads answer,
 * hence the lock. The mutex is not recursive, so code that holds it must not call a public method
 * that takes it.
 */
#include "tests/fakes/FakeCreditService.h"

#include <nlohmann/json.hpp>

namespace fakes {
namespace {
FakeReply Message(int status, const std::string& text) { return FakeReply::JsonValue(status, {{"message", text}}); }
}  // namespace

FakeCreditService::FakeCreditService(TokenCheck check) : tokenCheck(std::move(check)) {
    Serve("GET", "/v1/credit/get-balance", [this](const RecordedRequest& r) { return Balance(r); });
    Serve("POST", "/v1/credit/buy-item", [this](const RecordedRequest& r) { return Buy(r); });
    Serve("GET", "/v1/items/get-user-items/com.quillfen.fernwick", [this](const RecordedRequest& r) { return Items(r); });
    // Unlike the other three routes, this one asks for no token.
    Serve("GET", "/v1/credit/get-conversion-rate-ingame/com.quillfen.fernwick", [this](const RecordedRequest&) {
        std::lock_guard lock(state);
        return FakeReply::JsonValue(200, {{"creditToJadeRatio", rate}});
    });
}

// Call with `state` held. The first mention of a user, even a mere read, opens an account with 500
// coins. The reference stays valid while other users are added, as map nodes do not move.
int& FakeCreditService::Coins(const std::string& userId) {
    auto [it, added] = balances.try_emplace(userId, NEW_USER_COINS);
    return it->second;
}

void FakeCreditService::SetBalance(const std::string& userId, int coins) {
    std::lock_guard lock(state);
    Coins(userId) = coins;
}

int FakeCreditService::BalanceOf(const std::string& userId) {
    std::lock_guard lock(state);
    return Coins(userId);
}

void FakeCreditService::SetPrice(const std::string& itemId, int coins) {
    std::lock_guard lock(state);
    prices[itemId] = coins;
}

void FakeCreditService::SetRate(int jadePerCoin) {
    std::lock_guard lock(state);
    rate = jadePerCoin;
}

int FakeCreditService::OwnedBy(const std::string& userId, const std::string& itemId) {
    std::lock_guard lock(state);
    return owned[userId][itemId];
}

void FakeCreditService::SetPack(const std::string& packId, int coins, std::vector<std::string> itemIds) {
    std::lock_guard lock(state);
    // A pack is priced like any item, so Buy finds it in the price list first and looks at its
    // contents only when granting.
    prices[packId] = coins;
    packs[packId] = std::move(itemIds);
}

bool FakeCreditService::Charge(const std::string& userId, int coins) {
    std::lock_guard lock(state);
    int& balance = Coins(userId);
    // An exact match is paid: 500 from a balance of 500 leaves 0.
    if (coins > balance) return false;
    balance -= coins;
    return true;
}

std::optional<std::string> FakeCreditService::User(const RecordedRequest& request) const {
    const auto header = request.Header("Authorization");
    // rfind at position 0 is a prefix test, and 7 is the length of "Bearer ". Without a token
    // check, every request is refused.
    if (!header || header->rfind("Bearer ", 0) != 0) return std::nullopt;
    return tokenCheck ? tokenCheck(header->substr(7)) : std::nullopt;
}

FakeReply FakeCreditService::Balance(const RecordedRequest& request) {
    const auto user = User(request);
    if (!user) return Message(401, "Unauthorized");
    std::lock_guard lock(state);
    return FakeReply::JsonValue(200, {{"balance", Coins(*user)}});
}

FakeReply FakeCreditService::Buy(const RecordedRequest& request) {
    const auto user = User(request);
    if (!user) return Message(401, "Unauthorized");
    // With exceptions off, malformed text parses to a discarded value, which is not an object and
    // so gets the 400 below.
    const auto body = nlohmann::json::parse(request.body, nullptr, false);
    if (!body.is_object() || !body["item_id"].is_string() || !body["amount"].is_number_integer() || body["amount"].get<int>() < 1)
        return Message(400, "Invalid request body");
    const std::string item = body["item_id"];
    const int amount = body["amount"];
    std::lock_guard lock(state);
    const auto price = prices.find(item);
    if (price == prices.end()) return Message(404, "Item not found");
    // Widened before multiplying: 100000 coins times 50000 is 5000000000, beyond a 32-bit int.
    // Past the balance check a cost that is not negative fits an int again.
    const long long cost = static_cast<long long>(price->second) * amount;
    int& coins = Coins(*user);
    if (cost > coins) return Message(400, "Not enough credit");
    coins -= static_cast<int>(cost);
    // A pack grants `amount` of each listed piece and not itself. Two packs at 120 coins holding a
    // and b cost 240 and add 2 of each.
    if (const auto pack = packs.find(item); pack != packs.end())
        for (const auto& piece : pack->second) owned[*user][piece] += amount;
    else
        owned[*user][item] += amount;
    return Message(200, "Purchased " + std::to_string(amount) + " " + item);
}

FakeReply FakeCreditService::Items(const RecordedRequest& request) {
    const auto user = User(request);
    if (!user) return Message(401, "Unauthorized");
    std::lock_guard lock(state);
    nlohmann::json list = nlohmann::json::array();
    // A user who bought nothing gets an empty array, not an error.
    for (const auto& [item, amount] : owned[*user]) list.push_back({{"id", item}, {"amount", amount}});
    return FakeReply::JsonValue(200, list);
}

}  // namespace fakes
