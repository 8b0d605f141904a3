#pragma once
#include <optional>
#include <string>
#include <utility>

#include "engine/net/HttpResponse.h"

namespace Supabase::Gotrue {

// Why a call failed, as far as the app needs to tell failures apart.
enum class FailureReason {
    Unknown,
    UserAlreadyExists,
    InvalidCredentials,
    EmailNotConfirmed,
    SignupDisabled,
    WeakPassword,
    InvalidRefreshToken,
    // The server refused a grant ("invalid_grant") without saying which part; the grant tells.
    InvalidGrant,
    Unauthorized,
    InvalidFlowState,
    NoPendingSignIn,
    ProviderRefused,
    RateLimited,
    ServerError,
    BadReply,
    Offline,
    TimedOut,
    NotConfigured,
};

// The reason's name as the enumeration spells it.
const char* ToString(FailureReason reason);

// A failed call. `fromServer` is true when the server answered with one of its error replies; the rest
// (network, time-out, an unreadable reply, a refused callback) are the client's own.
struct AuthError {
    FailureReason reason = FailureReason::Unknown;
    bool fromServer = false;
    long status = 0;
    std::string errorCode;
    // The server's own words, or ours; never a token or a password.
    std::string message;

    // A sentence a player can read on the login panel.
    std::string PlayerMessage() const;

    // Reads either error shape of the server ({code, error_code, msg} or {error, error_description}),
    // or says what went wrong on the way when there is no reply to read.
    static AuthError FromResponse(const engine::HttpResponse& response);
    static AuthError Local(FailureReason reason, std::string message);
};

// A value or the reason there is none.
template <typename T>
struct AuthResult {
    std::optional<T> value;
    std::optional<AuthError> error;

    static AuthResult Ok(T v) { return AuthResult{std::move(v), std::nullopt}; }
    static AuthResult Fail(AuthError e) { return AuthResult{std::nullopt, std::move(e)}; }
    bool ok() const { return !error.has_value(); }
};

}  // namespace Supabase::Gotrue
