#pragma once
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace Supabase::Gotrue {

// The signed-in account as the server describes it; `raw` keeps every field for the session file.
struct User {
    std::string id;
    std::optional<std::string> email;
    nlohmann::json raw = nlohmann::json::object();

    static std::optional<User> FromJson(const nlohmann::json& json);
};

// A pair of tokens and their expiry (seconds since the epoch), with the user they belong to.
struct Session {
    std::string accessToken;
    std::string refreshToken;
    std::string tokenType = "bearer";
    long long expiresIn = 0;
    long long expiresAt = 0;
    std::optional<User> user;

    // A token reply of the server; `now` fills expires_at when the reply has none. None without both tokens.
    static std::optional<Session> FromTokenReply(const nlohmann::json& json, double now);
    // The session file's record (field names as the server gives them).
    nlohmann::json ToJson() const;
    static std::optional<Session> FromJson(const nlohmann::json& json);

    bool ExpiresWithin(double seconds, double now) const { return static_cast<double>(expiresAt) - now <= seconds; }
};

}  // namespace Supabase::Gotrue
