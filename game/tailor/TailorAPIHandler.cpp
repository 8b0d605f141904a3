/*
 * Turns tailor calls into HTTP requests and their JSON replies into records. Each call builds its
 * request through the shared CreditServiceCall, stops at once when none can be made, awaits the
 * reply and hands the body to a static reader. The two list calls share GetList and ReadArray, and
 * differ in endpoint, record reader and whether the body is logged. Sending an order is stricter
 * than the rest: its result tells a refusal from an answer that was lost, because the caller must
 * not repeat an order that may have been charged.
 */
#include "game/tailor/TailorAPIHandler.h"

#include <climits>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/os/SecretBox.h"
#include "game/core/Utils.h"

namespace {
using nlohmann::json;

// Missing or mistyped keys keep the default, as the service's own reader does.
std::string Text(const json& object, const char* key) {
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}
// Gives 0 for anything that does not fit an int: a missing key, "50" as a string, 12.5, or
// 3000000000, which is checked as a long long before it is narrowed. Callers therefore cannot tell
// a real 0 from an unusable value.
int Integer(const json& object, const char* key) {
    const auto it = object.find(key);
    if (it == object.end() || !it->is_number_integer()) return 0;
    const auto value = it->get<long long>();
    return value < INT_MIN || value > INT_MAX ? 0 : static_cast<int>(value);
}

// The values are matched to the struct's fields by position, so this list must follow the order in
// which CostumeOrderPublicInfo declares them; most are strings, and a swap would still compile.
TailorAPIHandler::CostumeOrderPublicInfo PublicInfoOf(const json& o) {
    return {Text(o, "userName"), Text(o, "orderID"), Text(o, "inGameID"), Text(o, "creationDate"), Integer(o, "totalSold"),
            Text(o, "completionDate"), Integer(o, "price")};
}
TailorAPIHandler::CostumeOrderStatus StatusOf(const json& o) { return {Text(o, "id"), Text(o, "status"), Text(o, "date")}; }

// A JSON array of objects, each read into a record; none with the client's log line otherwise.
template <typename T>
std::optional<std::vector<T>> ReadArray(std::string_view body, T (*read)(const json&)) {
    // An empty body is a failure, while the body "[]" is a success that yields an empty list;
    // callers can tell "no orders" from "could not read".
    if (body.empty()) {
        engine::Log::Error("Error: Response is empty");
        return std::nullopt;
    }
    json parsed;
    try {
        parsed = json::parse(body);
    } catch (const json::exception& e) {
        engine::Log::Error(std::string("Exception: ") + engine::Log::Escape(e.what()));
        return std::nullopt;
    }
    if (!parsed.is_array()) {
        engine::Log::Error("Error: Failed to deserialize response");
        return std::nullopt;
    }
    std::vector<T> records;
    for (const auto& entry : parsed) {
        // One entry that is not an object rejects the whole list, so a caller never gets a partial
        // one. An object with missing keys is still kept, with empty texts and zeros.
        if (!entry.is_object()) {
            engine::Log::Error("Error: Failed to deserialize response");
            return std::nullopt;
        }
        records.push_back(read(entry));
    }
    return records;
}
}  // namespace

// The parameters come as message then image, but TailorRequest declares image first, hence the
// swapped order in its braces.
TailorAPIHandler::TailorOrder::TailorOrder(std::string message, std::string image, std::string appId)
    : request{std::move(image), std::move(message)}, app_id(std::move(appId)) {}

std::string TailorAPIHandler::TailorOrder::ToJson() const {
    // ordered_json writes keys in the order they are inserted, where plain json would sort them
    // and put "app_id" first; the order of these assignments is the order on the wire.
    nlohmann::ordered_json body;
    body["request"]["image"] = request.image;
    body["request"]["message"] = request.message;
    body["app_id"] = app_id;
    // A message typed on a phone keyboard may carry broken UTF-8; it goes out replaced, never refused.
    return body.dump(-1, ' ', false, json::error_handler_t::replace);
}

TailorAPIHandler::TailorAPIHandler(std::string base, TokenSource token, engine::HttpClient* http)
    : call(std::move(base), std::move(token), http, MAX_REPLY_BYTES) {}

std::string TailorAPIHandler::ImageText(const std::vector<uint8_t>& png) {
    return IMAGE_PREFIX + engine::SecretBox::ToBase64(std::string_view(reinterpret_cast<const char*>(png.data()), png.size()));
}

// Reads success and error replies alike. None means the body is no JSON object; an object without
// a usable "message" still gives a response, with message unset and code 0 if that is missing too.
std::optional<TailorAPIHandler::TailorOrderResponse> TailorAPIHandler::ReadOrderResponse(std::string_view body) {
    if (body.empty()) return std::nullopt;
    json parsed;
    try {
        parsed = json::parse(body);
    } catch (const json::exception& e) {
        engine::Log::Error(std::string("Error sending costume order: ") + engine::Log::Escape(e.what()));
        return std::nullopt;
    }
    if (!parsed.is_object()) return std::nullopt;
    TailorOrderResponse response;
    response.code = Integer(parsed, "code");
    if (const auto m = parsed.find("message"); m != parsed.end() && m->is_string()) response.message = m->get<std::string>();
    return response;
}

std::optional<TailorAPIHandler::TailorConfiguration> TailorAPIHandler::ReadConfiguration(std::string_view body) {
    // With exceptions turned off, broken or empty text parses to a discarded value, which is not
    // an object, so the one check below covers both bad syntax and a wrong type.
    const auto parsed = json::parse(body, nullptr, false);
    if (!parsed.is_object()) {
        engine::Log::Error("Error: the tailor's price settings are not a JSON object");
        return std::nullopt;
    }
    return TailorConfiguration{Integer(parsed, "requestCost"), Integer(parsed, "eta"), Integer(parsed, "resellPercentage")};
}

std::optional<std::vector<TailorAPIHandler::CostumeOrderPublicInfo>> TailorAPIHandler::ReadPublicInfo(std::string_view body) {
    return ReadArray<CostumeOrderPublicInfo>(body, &PublicInfoOf);
}

std::optional<std::vector<TailorAPIHandler::CostumeOrderStatus>> TailorAPIHandler::ReadStatuses(std::string_view body) {
    return ReadArray<CostumeOrderStatus>(body, &StatusOf);
}

// Sends one order and sorts the result by what the service may have done. The request is made
// before the picture is encoded, so a call that cannot go out costs no encoding.
engine::Task<TailorAPIHandler::OrderReply> TailorAPIHandler::SendRequest(std::string message, std::shared_ptr<engine::Texture> referenceImageTexture,
                                                                       float timeout, std::function<void()> OnTimedOut) {
    using Outcome = OrderReply::Outcome;
    const std::string failureLine = "Error sending costume order: ";
    auto request = call.Request("POST", CREATE_ORDER_PATH, true, timeout, failureLine);
    // A default OrderReply is Refused with no response, which is right here: nothing has been
    // sent, so the player may try again.
    if (!request) co_return OrderReply{};
    std::string image = IMAGE_PREFIX;
    if (referenceImageTexture) {
        // The copy goes as soon as it is encoded: only the text travels.
        std::vector<uint8_t> png = Utils::RetrieveReadableTexture(referenceImageTexture.get()).EncodeToPNG();
        // Stops the order instead of sending it without the picture the player attached.
        if (png.empty()) {
            engine::Log::Error(failureLine + "the reference picture could not be read");
            co_return OrderReply{};
        }
        image = ImageText(png);
    }
    request->body = TailorOrder(std::move(message), std::move(image), engine::Application::IDENTIFIER).ToJson();
    auto send = call.Send(std::move(*request), std::move(OnTimedOut));
    const auto response = co_await send;
    if (!CreditServiceCall::Failed(response)) {
        engine::Log::Info("Costume order sent!");
        auto accepted = ReadOrderResponse(response.body);
        // A 2xx whose body does not read is Unknown, not Refused: the service may well have
        // created the order. The outcome is chosen before the move, as braces evaluate left to
        // right.
        co_return OrderReply{accepted ? Outcome::Accepted : Outcome::Unknown, std::move(accepted)};
    }
    engine::Log::Error(failureLine + engine::Log::Escape(response.error));
    // Only a whole error reply is read: its message may be the refusal for lack of coins.
    if (!CreditServiceCall::Answered(response)) co_return OrderReply{Outcome::Unknown, std::nullopt};
    // Refused even when the error body does not read; the response is then none and the caller has
    // no message to show.
    co_return OrderReply{Outcome::Refused, ReadOrderResponse(response.body)};
}

// The reader is passed as a function pointer and sees only the body of a successful reply; a
// failed one ends in a log line and none.
template <typename T>
engine::Task<std::optional<std::vector<T>>> TailorAPIHandler::GetList(const char* method, const char* path, std::string body,
                                                                      std::optional<std::vector<T>> (*read)(std::string_view), bool logBody,
                                                                      float timeout, std::function<void()> OnTimedOut) {
    auto request = call.Request(method, path, true, timeout, "Error: ");
    if (!request) co_return std::nullopt;
    request->body = std::move(body);
    auto send = call.Send(std::move(*request), std::move(OnTimedOut));
    const auto response = co_await send;
    if (CreditServiceCall::Failed(response)) {
        engine::Log::Error("Error: " + engine::Log::Escape(response.error));
        co_return std::nullopt;
    }
    // Asked for by the public list only; the player's own orders are fetched with logging off.
    if (logBody) engine::Log::Info(engine::Log::Escape(response.body));
    co_return read(response.body);
}

engine::Task<std::optional<std::vector<TailorAPIHandler::CostumeOrderPublicInfo>>> TailorAPIHandler::GetAllCompletedOrdersPublicInfo(
    float timeout, std::function<void()> OnTimedOut) {
    return GetList<CostumeOrderPublicInfo>("POST", PUBLIC_ORDERS_PATH, PUBLIC_ORDERS_BODY, &ReadPublicInfo, true, timeout, std::move(OnTimedOut));
}

engine::Task<std::optional<std::vector<TailorAPIHandler::CostumeOrderStatus>>> TailorAPIHandler::GetOrderStatus(
    float timeout, std::function<void()> OnTimedOut) {
    return GetList<CostumeOrderStatus>("GET", USER_ORDERS_PATH, "", &ReadStatuses, false, timeout, std::move(OnTimedOut));
}

engine::Task<std::optional<TailorAPIHandler::TailorConfiguration>> TailorAPIHandler::GetTailorConfiguration() {
    auto request = call.Request("GET", CONFIG_PATH, false, CONFIG_TIMEOUT, "Error: ");
    if (!request) co_return std::nullopt;
    // No time-out callback: the caller learns of a time-out as none, like any other failure.
    auto send = call.Send(std::move(*request), nullptr);
    const auto response = co_await send;
    if (CreditServiceCall::Failed(response)) {
        engine::Log::Error("Error: " + engine::Log::Escape(response.error));
        co_return std::nullopt;
    }
    co_return ReadConfiguration(response.body);
}
