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
    // A lifetime the server gives outside these bounds (none, zero, negative, absurd) is taken as the
    // nearest bound, so a bad reply can neither expire a session at once nor keep a token for ever.
    static constexpr long long MIN_LIFETIME_SECONDS = 60;
    static constexpr long long MAX_LIFETIME_SECONDS = 7 * 24 * 3600;

    std::string accessToken;
    std::string refreshToken;
    std::string tokenType = "bearer";
    long long expiresIn = 0;
    long long expiresAt = 0;
    std::optional<User> user;

    // A token reply of the server: its lifetime bounded as above, and expires_at now + lifetime unless the
    // reply's own lies within that lifetime from `now`. None without both tokens.
    static std::optional<Session> FromTokenReply(const nlohmann::json& json, double now);
    // The session file's record (field names as the server gives them). A number that is missing, not a
    // whole number or out of range reads as 0 (an expiry of 0 is long past: the session is refreshed).
    nlohmann::json ToJson() const;
    static std::optional<Session> FromJson(const nlohmann::json& json);

    bool ExpiresWithin(double seconds, double now) const { return static_cast<double>(expiresAt) - now <= seconds; }
};

}  // namespace Supabase::Gotrue
