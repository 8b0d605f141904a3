/*
 * Turns the auth server's JSON into sessions and users, and a session back into JSON. Token
 * replies and saved records go through one parser, which refuses a record lacking either token; a
 * reply without an expiry then gets one computed from the clock. Fields of the wrong type count as
 * missing instead of throwing.
 */
#include "auth/gotrue/Session.h"

#include <cmath>

namespace Supabase::Gotrue {
namespace {
std::string Text(const nlohmann::json& json, const char* key) {
    auto it = json.find(key);
    return it != json.end() && it->is_string() ? it->get<std::string>() : std::string();
}
// A fraction is cut toward zero. A missing number reads as 0, which the expiry fallback relies on.
long long Number(const nlohmann::json& json, const char* key) {
    auto it = json.find(key);
    return it != json.end() && it->is_number() ? it->get<long long>() : 0;
}
}  // namespace

std::optional<User> User::FromJson(const nlohmann::json& json) {
    if (!json.is_object()) return std::nullopt;
    User user;
    user.id = Text(json, "id");
    if (auto it = json.find("email"); it != json.end() && it->is_string()) user.email = it->get<std::string>();
    user.raw = json;
    return user;
}

std::optional<Session> Session::FromTokenReply(const nlohmann::json& json, double now) {
    auto session = FromJson(json);
    // With now 1000.7 and expires_in 3600 this gives 4600; with neither field sent, the session
    // counts as expired at once.
    if (session && session->expiresAt == 0) session->expiresAt = static_cast<long long>(std::floor(now)) + session->expiresIn;
    return session;
}

nlohmann::json Session::ToJson() const {
    nlohmann::json json = {{"access_token", accessToken}, {"token_type", tokenType}, {"expires_in", expiresIn},
                           {"expires_at", expiresAt},     {"refresh_token", refreshToken}};
    // Writing raw keeps server fields that User never parses.
    if (user) json["user"] = user->raw;
    return json;
}

std::optional<Session> Session::FromJson(const nlohmann::json& json) {
    if (!json.is_object()) return std::nullopt;
    Session session;
    session.accessToken = Text(json, "access_token");
    session.refreshToken = Text(json, "refresh_token");
    if (session.accessToken.empty() || session.refreshToken.empty()) return std::nullopt;
    if (auto type = Text(json, "token_type"); !type.empty()) session.tokenType = type;
    session.expiresIn = Number(json, "expires_in");
    session.expiresAt = Number(json, "expires_at");
    // A user that is null or no object leaves the session valid, just without one.
    if (auto it = json.find("user"); it != json.end()) session.user = User::FromJson(*it);
    return session;
}

}  // namespace Supabase::Gotrue
