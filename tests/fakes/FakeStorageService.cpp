/*
 * Hands out referral codes and lets each be redeemed by other users. Both routes first turn the
 * bearer token into a user through User, before taking `state`. Codes are made on demand by
 * CodeOf, from a test or from GetCode, and AddPresentee accepts only codes made that way. CodeOf
 * takes the lock itself, so it must not be called with `state` held.
 */
#include "tests/fakes/FakeStorageService.h"

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"

namespace fakes {
namespace {
FakeReply Message(int status, const std::string& text) { return FakeReply::JsonValue(status, {{"message", text}}); }
}  // namespace

FakeStorageService::FakeStorageService(TokenCheck check) : tokenCheck(std::move(check)) {
    Serve("GET", "/v1/referral/get-referral-code", [this](const RecordedRequest& r) { return GetCode(r); });
    Serve("POST", "/v1/referral/add-presentee", [this](const RecordedRequest& r) { return AddPresentee(r); });
}

void FakeStorageService::AddOtherAppCode(const std::string& appId, const std::string& code) {
    std::lock_guard lock(state);
    otherApps[appId] = code;
}

std::string FakeStorageService::CodeOf(const std::string& userId, const std::string& appId) {
    std::lock_guard lock(state);
    auto& code = codes[{userId, appId}];
    // An empty entry means none was made yet; later calls return the same code. The serial is
    // shared by all users and applications, so no two codes match: from 0 it gives ZT4201, then
    // ZT4202.
    if (code.empty()) code = "ZT" + std::to_string(4200 + ++serial);
    return code;
}

std::optional<std::string> FakeStorageService::User(const RecordedRequest& request) const {
    const auto header = request.Header("Authorization");
    // The scheme must stand at the very start; the 7 characters of "Bearer " are then cut off.
    // Without a token check nobody is let in.
    if (!header || header->rfind("Bearer ", 0) != 0) return std::nullopt;
    return tokenCheck ? tokenCheck(header->substr(7)) : std::nullopt;
}

FakeReply FakeStorageService::GetCode(const RecordedRequest& request) {
    const auto user = User(request);
    if (!user) return Message(401, "Unauthorized");
    nlohmann::json list = nlohmann::json::array();
    {
        // The lock covers only this loop: CodeOf below locks the same mutex and would deadlock
        // inside it.
        std::lock_guard lock(state);
        for (const auto& [app, code] : otherApps) list.push_back({{"app_id", app}, {"referral_code", code}});
    }
    // Every user has a code in each application the service serves.
    for (const auto& app : {std::string(engine::Application::IDENTIFIER)}) list.push_back({{"app_id", app}, {"referral_code", CodeOf(*user, app)}});
    return FakeReply::JsonValue(200, list);
}

FakeReply FakeStorageService::AddPresentee(const RecordedRequest& request) {
    const auto user = User(request);
    if (!user) return Message(401, "Unauthorized");
    // Malformed text yields a discarded value here, not an exception, and is refused as a
    // non-object.
    const auto body = nlohmann::json::parse(request.body, nullptr, false);
    if (!body.is_object() || !body["referral_code"].is_string() || !body["app_id"].is_string()) return Message(400, "Invalid request body");
    const std::string code = body["referral_code"];
    const std::string app = body["app_id"];
    std::lock_guard lock(state);
    std::optional<std::string> owner;
    // The code must belong to the named application. Those added by AddOtherAppCode are listed by
    // GetCode but are not in `codes`, so they end in the 404.
    for (const auto& [key, value] : codes)
        if (key.second == app && value == code) owner = key.first;
    if (!owner) return Message(404, "Referral code not found");
    if (*owner == *user) return Message(400, "You cannot redeem your own code");
    // Comes last, so a wrong code or the user's own does not use up the redemption. The insert is
    // both test and record: it fails when this user has already redeemed for this application.
    if (!redeemed.insert({*user, app}).second) return Message(409, "You have already redeemed a code");
    return FakeReply::JsonValue(200, {{"status", "ok"}});
}

}  // namespace fakes
