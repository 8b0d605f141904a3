#include "auth/gotrue/AuthError.h"

#include <map>
#include <nlohmann/json.hpp>

namespace Supabase::Gotrue {
namespace {
FailureReason ReasonOfCode(const std::string& code, long status) {
    static const std::map<std::string, FailureReason> byCode = {
        {"user_already_exists", FailureReason::UserAlreadyExists},
        {"email_exists", FailureReason::UserAlreadyExists},
        {"invalid_credentials", FailureReason::InvalidCredentials},
        {"email_not_confirmed", FailureReason::EmailNotConfirmed},
        {"signup_disabled", FailureReason::SignupDisabled},
        {"weak_password", FailureReason::WeakPassword},
        {"refresh_token_not_found", FailureReason::InvalidRefreshToken},
        {"refresh_token_already_used", FailureReason::InvalidRefreshToken},
        {"session_not_found", FailureReason::InvalidRefreshToken},
        {"session_expired", FailureReason::InvalidRefreshToken},
        {"no_authorization", FailureReason::Unauthorized},
        {"bad_jwt", FailureReason::Unauthorized},
        {"user_not_found", FailureReason::Unauthorized},
        {"flow_state_not_found", FailureReason::InvalidFlowState},
        {"flow_state_expired", FailureReason::InvalidFlowState},
        {"bad_code_verifier", FailureReason::InvalidFlowState},
        {"over_request_rate_limit", FailureReason::RateLimited},
        {"over_email_send_rate_limit", FailureReason::RateLimited},
        {"access_denied", FailureReason::ProviderRefused},
    };
    if (auto it = byCode.find(code); it != byCode.end()) return it->second;
    if (code == "invalid_grant") return FailureReason::InvalidGrant;
    if (status == 429) return FailureReason::RateLimited;
    if (status >= 500) return FailureReason::ServerError;
    if (status == 401 || status == 403) return FailureReason::Unauthorized;
    return FailureReason::Unknown;
}

// The second shape, {error: "invalid_grant", error_description}, tells its cases apart by the description.
FailureReason ReasonOfGrantRefusal(const std::string& description) {
    static const std::pair<const char*, FailureReason> byStart[] = {
        {"Invalid login credentials", FailureReason::InvalidCredentials},
        {"Email not confirmed", FailureReason::EmailNotConfirmed},
        {"Invalid Refresh Token", FailureReason::InvalidRefreshToken},
        {"Refresh Token Not Found", FailureReason::InvalidRefreshToken},
        {"Session not found", FailureReason::InvalidRefreshToken},
    };
    for (const auto& [start, reason] : byStart)
        if (description.rfind(start, 0) == 0) return reason;
    return FailureReason::InvalidGrant;
}

// Empty text stands for a missing key and for a value that is not a string, so FromResponse can
// try one key after another.
std::string TextOf(const nlohmann::json& json, const char* key) {
    auto it = json.find(key);
    return it != json.end() && it->is_string() ? it->get<std::string>() : std::string();
}
}  // namespace

const char* ToString(FailureReason reason) {
    switch (reason) {
        case FailureReason::Unknown: return "Unknown";
        case FailureReason::UserAlreadyExists: return "UserAlreadyExists";
        case FailureReason::InvalidCredentials: return "InvalidCredentials";
        case FailureReason::EmailNotConfirmed: return "EmailNotConfirmed";
        case FailureReason::SignupDisabled: return "SignupDisabled";
        case FailureReason::WeakPassword: return "WeakPassword";
        case FailureReason::InvalidRefreshToken: return "InvalidRefreshToken";
        case FailureReason::InvalidGrant: return "InvalidGrant";
        case FailureReason::Unauthorized: return "Unauthorized";
        case FailureReason::InvalidFlowState: return "InvalidFlowState";
        case FailureReason::NoPendingSignIn: return "NoPendingSignIn";
        case FailureReason::ProviderRefused: return "ProviderRefused";
        case FailureReason::RateLimited: return "RateLimited";
        case FailureReason::ServerError: return "ServerError";
        case FailureReason::BadReply: return "BadReply";
        case FailureReason::Offline: return "Offline";
        case FailureReason::TimedOut: return "TimedOut";
        case FailureReason::NotConfigured: return "NotConfigured";
    }
    return "Unknown";
}

std::string AuthError::PlayerMessage() const {
    switch (reason) {
        case FailureReason::UserAlreadyExists: return "An account with this e-mail already exists. Sign in instead.";
        case FailureReason::InvalidCredentials: return "Wrong e-mail or password.";
        case FailureReason::EmailNotConfirmed: return "Confirm your e-mail address first: check your inbox.";
        case FailureReason::SignupDisabled: return "New accounts cannot be made right now.";
        case FailureReason::WeakPassword: return message.empty() ? "Choose a longer password." : message;
        case FailureReason::InvalidRefreshToken:
        case FailureReason::Unauthorized: return "Your sign-in has expired. Please sign in again.";
        case FailureReason::InvalidFlowState: return "That sign-in link has expired. Please try again.";
        case FailureReason::NoPendingSignIn: return "No sign-in was started from this app.";
        case FailureReason::InvalidGrant: return "The sign-in was refused. Please sign in again.";
        case FailureReason::ProviderRefused: return "The sign-in was cancelled.";
        case FailureReason::RateLimited: return "Too many tries. Wait a moment and try again.";
        case FailureReason::ServerError:
        case FailureReason::BadReply: return "The sign-in service has a problem. Try again later.";
        case FailureReason::Offline: return "Cannot reach the sign-in service. Check your connection.";
        case FailureReason::TimedOut: return "The sign-in service did not answer in time.";
        case FailureReason::NotConfigured: return "Sign-in is offline: no sign-in service is set.";
        case FailureReason::Unknown: break;
    }
    return message.empty() ? "Something went wrong. Try again." : message;
}

// fromServer stays false and status 0, which tells Client that the server itself refused nothing.
AuthError AuthError::Local(FailureReason reason, std::string message) {
    AuthError e;
    e.reason = reason;
    e.message = std::move(message);
    return e;
}

AuthError AuthError::FromResponse(const engine::HttpResponse& response) {
    using engine::HttpResult;
    if (response.result == HttpResult::TimedOut) return Local(FailureReason::TimedOut, "The auth server did not answer in time");
    if (response.result == HttpResult::ConnectionError || response.status == 0)
        return Local(FailureReason::Offline, "Cannot reach the auth server: " + response.error);

    AuthError e;
    e.status = response.status;
    const auto body = nlohmann::json::parse(response.body, nullptr, false);
    if (!body.is_object()) {
        e.reason = response.status >= 500 ? FailureReason::ServerError : FailureReason::BadReply;
        e.message = "The auth server answered " + std::to_string(response.status) + " with a reply that is not JSON";
        return e;
    }
    e.fromServer = true;
    e.errorCode = TextOf(body, "error_code");
    // Shape {code, error_code, msg}; newer servers {code: "<error code>", message}; OAuth {error, error_description}.
    if (e.errorCode.empty()) {
        if (auto it = body.find("code"); it != body.end() && it->is_string()) e.errorCode = it->get<std::string>();
    }
    if (e.errorCode.empty()) e.errorCode = TextOf(body, "error");
    e.message = TextOf(body, "msg");
    if (e.message.empty()) e.message = TextOf(body, "message");
    if (e.message.empty()) e.message = TextOf(body, "error_description");
    if (e.message.empty()) e.message = "The auth server answered " + std::to_string(response.status);
    e.reason = ReasonOfCode(e.errorCode, response.status);
    if (e.reason == FailureReason::InvalidGrant) e.reason = ReasonOfGrantRefusal(TextOf(body, "error_description"));
    return e;
}

}  // namespace Supabase::Gotrue
