#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/net/HttpClient.h"
#include "game/shop/CreditServiceCall.h"

// The client of the maker's credit service: the coin balance, buying an item with coins, the items the
// player owns there, and the coin-to-Stellar-Jade rate. Failures come back as the failure value and a log line.
class CreditAPIHandler {
public:
    static constexpr const char* BALANCE_PATH = "/v1/credit/get-balance";
    static constexpr const char* BUY_PATH = "/v1/credit/buy-item";
    static constexpr const char* USER_ITEMS_PATH = "/v1/items/get-user-items/com.quillfen.fernwick";
    static constexpr const char* RATE_PATH = "/v1/credit/get-conversion-rate-ingame/com.quillfen.fernwick";
    // Every reply of this service is a few lines; a longer one is refused.
    static constexpr std::size_t MAX_REPLY_BYTES = 256 * 1024;

    // One item the player owns on the service.
    struct UserItem {
        std::string id;
        int amount = 0;
        std::string ToString() const;
    };
    // How a purchase ended. The protocol has no idempotency key, so when no readable answer came back the
    // service may have taken the coins: only the balance and the owned items can tell.
    struct PurchaseReply {
        enum class Outcome {
            Bought,   // a 2xx answer with its confirmation
            Refused,  // the service answered with an error, or the call never went out: nothing was charged
            Unknown,  // no answer, a time-out, a cut-off or unreadable answer, or a 2xx without a confirmation
        };
        Outcome outcome = Outcome::Refused;
        // The service's confirmation; only when bought.
        std::optional<std::string> message;
    };
    using TokenSource = CreditServiceCall::TokenSource;

    // `baseUrl` empty: every call fails at once as offline.
    CreditAPIHandler(std::string baseUrl, TokenSource accessToken, engine::HttpClient* http = nullptr);
    bool Online() const { return call.Online(); }

    // -1 on failure.
    engine::Task<int> GetBalance(float timeout, std::function<void()> OnTimedOut);
    engine::Task<PurchaseReply> BuyItem(std::string itemID, int amount, float timeout, std::function<void()> OnTimedOut);
    engine::Task<std::optional<std::vector<UserItem>>> GetUserItems(float timeout, std::function<void()> OnTimedOut);
    // -1 on failure; 0 when the reply had no rate.
    engine::Task<int> GetCreditToJadeConversionRatio(float timeout, std::function<void()> OnTimedOut);

    static std::string PurchaseBody(const std::string& itemID, int amount);
    // The reading of each reply body, once the transfer succeeded.
    static int ReadInteger(std::string_view body, const char* key, const char* record);
    static std::optional<std::string> ReadMessage(std::string_view body);
    static std::optional<std::vector<UserItem>> ReadUserItems(std::string_view body);

private:
    // The two integer reads: the balance and the rate.
    engine::Task<int> GetInteger(const char* path, bool authorised, const char* key, const char* record, float timeout,
                                 std::function<void()> OnTimedOut);

    CreditServiceCall call;
};
