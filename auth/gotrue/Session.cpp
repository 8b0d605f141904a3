/*
 * Converts sessions and users to and from JSON, reading missing or mistyped text as empty instead
 * of throwing. FromJson takes the times as they stand, while FromTokenReply builds on it and
 * bounds the lifetime and expiry of a fresh reply. ToJson writes the members that FromJson reads
 * back.
 */
#include "auth/gotrue/Session.h"

#include <algorithm>
#include <cmath>

#include "engine/core/JsonRead.h"

namespace Supabase::Gotrue {
namespace {
std::string Text(const nlohmann::json& json, const char* key) {
    auto it = json.find(key);
    return it != json.end() && it->is_string() ? it->get<std::string>() : std::string();
}
// None, a fraction or a number beyond long long reads as 0: an expiry long past, so the session is refreshed.
long long Seconds(const nlohmann::json& json, const char* key) {
    const auto* value = engine::JsonRead::Member(json, key);
    return value ? engine::JsonRead::As<long long>(*value).value_or(0) : 0;
}
}  // namespace

std::optional<User> User::FromJson(const nlohmann::json& json) {
    if (!json.is_object()) return std::nullopt;
    User user;
    user.id = Text(json, "id");
    if (auto it = json.find("email"); it != json.end() && it->is_string()) user.email = it->get<std::string>();
    // The whole object is kept because ToJson writes it back, including members not read here.
    user.raw = json;
    return user;
}

std::optional<Session> Session::FromTokenReply(const nlohmann::json& json, double now) {
    auto session = FromJson(json);
    if (!session) return session;
    session->expiresIn = std::clamp(session->expiresIn, MIN_LIFETIME_SECONDS, MAX_LIFETIME_SECONDS);
    // The clamp keeps the cast, and the sum below, within long long.
    const long long start = static_cast<long long>(std::floor(std::clamp(now, 0.0, 4.0e18)));
    // The server's own expiry is kept when it is a sane one: it knows its clock better than we do.
    const long long given = session->expiresAt;
    // With a start of 1000 and a lifetime of 3600, a given 4500 is kept, while 0, 900 or 5000
    // becomes 4600.
    if (given <= start || given > start + session->expiresIn) session->expiresAt = start + session->expiresIn;
    return session;
}

nlohmann::json Session::ToJson() const {
    nlohmann::json json = {{"access_token", accessToken}, {"token_type", tokenType}, {"expires_in", expiresIn},
                           {"expires_at", expiresAt},     {"refresh_token", refreshToken}};
    if (user) json["user"] = user->raw;
    return json;
}

std::optional<Session> Session::FromJson(const nlohmann::json& json) {
    if (!json.is_object()) return std::nullopt;
    Session session;
    session.accessToken = Text(json, "access_token");
    session.refreshToken = Text(json, "refresh_token");
    // Both tokens are required: without the refresh token the session could not be renewed.
    if (session.accessToken.empty() || session.refreshToken.empty()) return std::nullopt;
    if (auto type = Text(json, "token_type"); !type.empty()) session.tokenType = type;
    session.expiresIn = Seconds(json, "expires_in");
    session.expiresAt = Seconds(json, "expires_at");
    // A "user" that is not an object reads as none.
    if (auto it = json.find("user"); it != json.end()) session.user = User::FromJson(*it);
    return session;
}

}  // namespace Supabase::Gotrue
