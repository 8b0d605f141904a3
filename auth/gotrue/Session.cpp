#include "auth/gotrue/Session.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Supabase::Gotrue {
namespace {
std::string Text(const nlohmann::json& json, const char* key) {
    auto it = json.find(key);
    return it != json.end() && it->is_string() ? it->get<std::string>() : std::string();
}
}  // namespace

std::optional<long long> Session::WholeSeconds(const nlohmann::json& json, const char* key) {
    auto it = json.find(key);
    if (it == json.end()) return std::nullopt;
    if (it->is_number_unsigned()) {
        const auto value = it->get<std::uint64_t>();
        if (value > static_cast<std::uint64_t>(std::numeric_limits<long long>::max())) return std::nullopt;
        return static_cast<long long>(value);
    }
    if (it->is_number_integer()) return it->get<long long>();
    if (it->is_number_float()) {
        // Converting a double outside the range of long long is undefined; 2^62 is far beyond any expiry.
        const double value = it->get<double>();
        if (!std::isfinite(value) || std::fabs(value) > 4.6e18) return std::nullopt;
        return static_cast<long long>(value);
    }
    return std::nullopt;
}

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
    if (!session) return session;
    session->expiresIn = std::clamp(session->expiresIn, MIN_LIFETIME_SECONDS, MAX_LIFETIME_SECONDS);
    const long long start = static_cast<long long>(std::floor(std::clamp(now, 0.0, 4.0e18)));
    // The server's own expiry is kept when it is a sane one: it knows its clock better than we do.
    const long long given = session->expiresAt;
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
    if (session.accessToken.empty() || session.refreshToken.empty()) return std::nullopt;
    if (auto type = Text(json, "token_type"); !type.empty()) session.tokenType = type;
    session.expiresIn = WholeSeconds(json, "expires_in").value_or(0);
    session.expiresAt = WholeSeconds(json, "expires_at").value_or(0);
    if (auto it = json.find("user"); it != json.end()) session.user = User::FromJson(*it);
    return session;
}

}  // namespace Supabase::Gotrue
