#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/net/HttpClient.h"
#include "engine/render/Texture.h"
#include "game/shop/CreditServiceCall.h"

// The client of the tailor endpoints on the maker's credit service: sending a custom costume order,
// the public list of finished orders, the player's own orders and the tailor's price settings.
// Failures come back as none and a log line; it shows nothing.
class TailorAPIHandler {
public:
    static constexpr const char* CREATE_ORDER_PATH = "/v1/tailor/create-order";
    static constexpr const char* PUBLIC_ORDERS_PATH = "/v1/tailor/query-public-orders/";
    static constexpr const char* USER_ORDERS_PATH = "/v1/tailor/query-user-orders/com.quillfen.loopline";
    static constexpr const char* CONFIG_PATH = "/v1/tailor/get-public-config";
    // The public list always asks for this product, whoever is signed in.
    static constexpr const char* PUBLIC_ORDERS_BODY = R"({"app_id": "com.quillfen.fernwick"})";
    static constexpr const char* IMAGE_PREFIX = "data:image/png;base64,";
    // The price settings come without a time-out of their own from the service's side; this one keeps
    // the form from waiting for ever.
    static constexpr float CONFIG_TIMEOUT = 10;
    // The lists are the longest replies: a few hundred bytes an order.
    static constexpr std::size_t MAX_REPLY_BYTES = 1024 * 1024;

    struct TailorOrder {
        struct TailorRequest {
            std::string image;
            std::string message;
        };
        TailorOrder(std::string message, std::string image, std::string app_id);
        TailorRequest request;
        std::string app_id;
        // One compact JSON object, "request" ("image", "message") then "app_id".
        std::string ToJson() const;
    };
    struct TailorOrderResponse {
        int code = 0;
        std::optional<std::string> message;
    };
    // How an order ended. The protocol has no idempotency key: without a readable answer the service may
    // have created and charged the order, and only the player's list of orders can tell.
    struct OrderReply {
        enum class Outcome {
            Accepted,  // a 2xx answer that reads
            Refused,   // the service answered with an error (its message may say why), or nothing went out
            Unknown,   // no answer, a time-out, a cut-off answer, or a 2xx that does not read
        };
        Outcome outcome = Outcome::Refused;
        // The service's answer, an error answer included; none when nothing readable came back.
        std::optional<TailorOrderResponse> response;
    };
    struct TailorConfiguration {
        int requestCost = 0;
        int eta = 0;
        int resellPercentage = 0;
    };
    struct CostumeOrderStatus {
        std::string id;
        std::string status;
        std::string date;
    };
    struct CostumeOrderPublicInfo {
        std::string userName;
        std::string orderID;
        std::string inGameID;
        std::string creationDate;
        int totalSold = 0;
        std::string completionDate;
        int price = 0;
    };

    using TokenSource = CreditServiceCall::TokenSource;

    // `baseUrl` empty: every call fails at once as offline.
    TailorAPIHandler(std::string baseUrl, TokenSource accessToken, engine::HttpClient* http = nullptr);

    bool Online() const { return call.Online(); }

    engine::Task<OrderReply> SendRequest(std::string message, std::shared_ptr<engine::Texture> referenceImageTexture,
                                                               float timeout, std::function<void()> OnTimedOut);
    engine::Task<std::optional<std::vector<CostumeOrderPublicInfo>>> GetAllCompletedOrdersPublicInfo(float timeout,
                                                                                                    std::function<void()> OnTimedOut);
    engine::Task<std::optional<std::vector<CostumeOrderStatus>>> GetOrderStatus(float timeout, std::function<void()> OnTimedOut);
    // None when the settings could not be read.
    engine::Task<std::optional<TailorConfiguration>> GetTailorConfiguration();

    // The data URI of a PNG; the bare prefix for no picture.
    static std::string ImageText(const std::vector<uint8_t>& png);
    // The readings of reply bodies; none (with the log line) when the body is not what it should be.
    static std::optional<TailorOrderResponse> ReadOrderResponse(std::string_view body);
    static std::optional<TailorConfiguration> ReadConfiguration(std::string_view body);
    static std::optional<std::vector<CostumeOrderPublicInfo>> ReadPublicInfo(std::string_view body);
    static std::optional<std::vector<CostumeOrderStatus>> ReadStatuses(std::string_view body);

private:
    // The two list calls: status and error handling are the same, only the record differs.
    template <typename T>
    engine::Task<std::optional<std::vector<T>>> GetList(const char* method, const char* path, std::string body,
                                                        std::optional<std::vector<T>> (*read)(std::string_view), bool logBody, float timeout,
                                                        std::function<void()> OnTimedOut);

    CreditServiceCall call;
};
