/*
 * Each server call here is built by Request and run by Exchange, which turns a bad address, a
 * failed reply or unparsable JSON into a failed AuthResult. Grants go through TokenGrant, and a
 * session they yield becomes current in AdoptSession, which saves it, arms the refresh timer and
 * then tells the listeners; DropSession is the way back. A single timer routine waits for
 * refreshAt and calls RefreshSession, whose callers share one running refresh. An OAuth sign-in
 * spans two calls: SignIn with a provider leaves a verifier pending, and GetSessionFromUrl needs
 * it to redeem the code. SetPersistence has to come before LoadSession, which otherwise does
 * nothing.
 */
#include "auth/gotrue/Client.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "auth/gotrue/Pkce.h"
#include "auth/gotrue/UrlText.h"
#include "engine/core/Log.h"

namespace Supabase::Gotrue {
namespace {
double SystemSeconds() {
    using namespace std::chrono;
    // Wall-clock time, because expiresAt counts from the epoch; a steady clock could not be
    // compared with it.
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

// Strips all trailing slashes, so "host//" becomes "host/auth/v1" in the constructor. An address
// of slashes alone becomes empty, which the constructor then reports as unset.
std::string TrimSlashes(std::string url) {
    while (!url.empty() && url.back() == '/') url.pop_back();
    return url;
}
}  // namespace

const char* ProviderName(Provider provider) {
    switch (provider) {
        case Provider::Google: return "google";
        case Provider::Apple: return "apple";
        case Provider::Facebook: return "facebook";
        case Provider::Github: return "github";
    }
    // Reached only by a value outside the enumeration. With no default case, compilers can warn
    // when a new provider lacks a name.
    return "";
}

// A bad address does not throw: it is recorded in configurationProblem, and later calls fail with
// NotConfigured. The HTTP client is borrowed, never deleted here, so one passed in must outlive
// this object.
Client::Client(std::string url, std::string key, ClientOptions clientOptions, engine::HttpClient* httpClient)
    : authUrl(TrimSlashes(std::move(url)) + "/auth/v1"),
      anonKey(std::move(key)),
      options(clientOptions),
      http(httpClient ? httpClient : &engine::HttpClient::Shared()),
      clock(SystemSeconds) {
    // Passwords and tokens travel to this address: plain http only to this machine.
    if (authUrl == "/auth/v1") configurationProblem = "no auth server address is set";
    else if (!engine::HttpClient::MayCarryBearer(authUrl)) configurationProblem = "the auth server address must use https";
}

// The flag is cleared before the timer stops: if stopping ends a refresh under way, Land's
// destructor reads the flag and must find it false.
Client::~Client() {
    *alive = false;
    StopRefresh();
}

// An empty function restores the system clock, since calling an empty std::function in Now would
// throw.
void Client::SetClock(Clock newClock) { clock = newClock ? std::move(newClock) : Clock(SystemSeconds); }

void Client::Debug(const std::string& message) {
    for (auto& listener : debugListeners) listener(message);
}

void Client::Notify(AuthState state) {
    // Iterates over a copy, because a listener may add another listener, and growing the vector
    // would invalidate the loop. A listener added this way first hears the next change.
    const auto listeners = stateListeners;
    for (auto& listener : listeners) listener(*this, state);
}

// The hook's answer replaces the current session even when it is none.
void Client::LoadSession() {
    if (!persistence) return;
    session = persistence->LoadSession();
}

// Only builds the request. An empty bearer leaves Authorization out, as for the grants and
// sign-up; an empty body leaves Content-Type out, as for /logout.
engine::HttpRequest Client::Request(const std::string& method, const std::string& pathAndQuery, std::string body,
                                    const std::string& bearer) const {
    engine::HttpRequest request;
    request.method = method;
    request.url = authUrl + pathAndQuery;
    request.timeoutSeconds = options.timeoutSeconds;
    request.headers.emplace_back("apikey", anonKey);
    request.headers.emplace_back("Accept", "application/json");
    if (!bearer.empty()) request.headers.emplace_back("Authorization", "Bearer " + bearer);
    if (!body.empty()) request.headers.emplace_back("Content-Type", "application/json");
    request.body = std::move(body);
    return request;
}

engine::Task<AuthResult<nlohmann::json>> Client::Exchange(engine::HttpRequest request) {
    using R = AuthResult<nlohmann::json>;
    // Tested before the fetch, so no password or token is sent to an address the constructor
    // rejected.
    if (!configurationProblem.empty()) co_return R::Fail(AuthError::Local(FailureReason::NotConfigured, "Cannot sign in: " + configurationProblem));
    auto fetch = http->Fetch(std::move(request));
    engine::HttpResponse response = co_await fetch;
    if (!response.Succeeded()) co_return R::Fail(AuthError::FromResponse(response));
    // An empty reply is a success, as a logout may give, and would not parse as JSON. Where a
    // session was expected, the empty object holds no tokens, so TokenGrant reports BadReply.
    if (response.status == 204 || response.body.empty()) co_return R::Ok(nlohmann::json::object());
    // With the last argument false, the parser returns a discarded value instead of throwing.
    auto body = nlohmann::json::parse(response.body, nullptr, false);
    if (body.is_discarded()) co_return R::Fail(AuthError::Local(FailureReason::BadReply, "The auth server's reply is not JSON"));
    co_return R::Ok(std::move(body));
}

// Returns the session without adopting it; the caller decides whether to store and announce it.
engine::Task<AuthResult<Session>> Client::TokenGrant(std::string grantType, nlohmann::json body) {
    using R = AuthResult<Session>;
    auto exchange = Exchange(Request("POST", "/token?grant_type=" + grantType, body.dump()));
    auto reply = co_await exchange;
    if (!reply.ok()) {
        // RunRefresh depends on this translation: it ends the session only on InvalidRefreshToken,
        // so a refusal left as InvalidGrant would be retried instead.
        AuthError error = *reply.error;
        // An invalid grant is the grant's own secret refused: the password, the refresh token or the code.
        if (error.reason == FailureReason::InvalidGrant) {
            if (grantType == "password") error.reason = FailureReason::InvalidCredentials;
            else if (grantType == "refresh_token") error.reason = FailureReason::InvalidRefreshToken;
            else if (grantType == "pkce") error.reason = FailureReason::InvalidFlowState;
        }
        co_return R::Fail(error);
    }
    auto fresh = Session::FromTokenReply(*reply.value, Now());
    if (!fresh) co_return R::Fail(AuthError::Local(FailureReason::BadReply, "The auth server's token reply holds no session"));
    co_return R::Ok(std::move(*fresh));
}

// Listeners are told last, so one that reads CurrentSession or RefreshDueAt sees the new state. A
// failed save is only reported to the debug listeners.
void Client::AdoptSession(Session fresh, AuthState state, bool store) {
    session = std::move(fresh);
    if (store && persistence && !persistence->SaveSession(*session)) Debug("The session could not be stored; it stays in memory");
    ScheduleRefresh();
    Notify(state);
}

// The stored session is destroyed even when none is in memory, but SignedOut is reported only if
// there was one to lose.
void Client::DropSession() {
    StopRefresh();
    const bool had = session.has_value();
    session.reset();
    if (persistence) persistence->DestroySession();
    if (had) Notify(AuthState::SignedOut);
}

engine::Task<AuthResult<SignUpResult>> Client::SignUp(std::string email, std::string password) {
    using R = AuthResult<SignUpResult>;
    nlohmann::json body = {{"email", std::move(email)}, {"password", std::move(password)}};
    auto exchange = Exchange(Request("POST", "/signup", body.dump()));
    auto reply = co_await exchange;
    if (!reply.ok()) co_return R::Fail(*reply.error);
    SignUpResult result;
    if (auto fresh = Session::FromTokenReply(*reply.value, Now())) {
        // Both copies are taken before the session is moved away below.
        result.user = fresh->user;
        result.session = *fresh;
        AdoptSession(std::move(*fresh), AuthState::SignedIn);
    } else {
        // Without both tokens the whole reply is read as the user, not its "user" member. No
        // session is adopted and no listener is called.
        result.user = User::FromJson(*reply.value);
    }
    co_return R::Ok(std::move(result));
}

engine::Task<AuthResult<Session>> Client::SignIn(std::string email, std::string password) {
    using R = AuthResult<Session>;
    auto grant = TokenGrant("password", {{"email", std::move(email)}, {"password", std::move(password)}});
    auto result = co_await grant;
    if (!result.ok()) co_return result;
    // A separate copy is returned, so the result stays the same whatever a listener does to the
    // current session.
    const Session fresh = *result.value;
    AdoptSession(fresh, AuthState::SignedIn);
    co_return R::Ok(fresh);
}

engine::Task<AuthResult<Session>> Client::RefreshSession() {
    // The waiter holds its own reference to the flight, because the client drops its reference
    // once the refresh ends.
    if (const std::shared_ptr<RefreshFlight> flight = refreshing) {
        auto done = engine::WaitUntil([flight] { return flight->result.has_value(); });
        co_await done;
        co_return *flight->result;
    }
    const auto flight = std::make_shared<RefreshFlight>();
    // Set before the first suspension, so a call arriving during the exchange joins this flight
    // instead of spending the same refresh token.
    refreshing = flight;
    // Ends the flight however this refresh ends, so no waiter is left behind when its routine is stopped.
    struct Land {
        std::shared_ptr<RefreshFlight> flight;
        Client* client;
        std::shared_ptr<bool> living;
        ~Land() {
            // After a normal end the result is already there; this fills it only when the routine
            // was stopped before finishing.
            if (!flight->result)
                flight->result = AuthResult<Session>::Fail(AuthError::Local(FailureReason::Unknown, "The refresh was stopped"));
            // The flag is read first, since the client may be gone. Comparing the pointers keeps
            // this from clearing a later flight.
            if (*living && client->refreshing == flight) client->refreshing.reset();
        }
    } land{flight, this, alive};
    auto run = RunRefresh();
    auto result = co_await run;
    flight->result = result;
    co_return result;
}

engine::Task<AuthResult<Session>> Client::RunRefresh() {
    using R = AuthResult<Session>;
    if (!session) co_return R::Fail(AuthError::Local(FailureReason::InvalidRefreshToken, "There is no session to refresh"));
    // Noted before the exchange, so failed attempts also count towards the minimum interval.
    lastRefreshStarted = Now();
    // Kept as a copy to recognise the session after the wait, during which it may be dropped or
    // replaced.
    const std::string sent = session->refreshToken;
    auto grant = TokenGrant("refresh_token", {{"refresh_token", sent}});
    auto result = co_await grant;
    // Signed out (or in again) meanwhile: this answer is about a session that is gone.
    if (!session || session->refreshToken != sent) {
        // A new session is discarded rather than put over the current state; a failure is passed
        // on without dropping or rescheduling anything.
        if (result.ok()) co_return R::Fail(AuthError::Local(FailureReason::Unknown, "The session changed during the refresh"));
        co_return result;
    }
    if (!result.ok()) {
        const AuthError& error = *result.error;
        if (error.fromServer && error.reason == FailureReason::InvalidRefreshToken) {
            Debug("The refresh token was refused: " + error.message);
            DropSession();
        } else {
            Debug("The refresh failed (" + error.message + "); the session is kept and the refresh tried again later");
            // With the defaults, a refresh begun at 1000 that times out at 1010 is retried at
            // 1040, which also satisfies the minimum of 1030.
            ScheduleRefreshAt(Now() + options.refreshRetrySeconds);
        }
        co_return result;
    }
    Session fresh = *result.value;
    // The refresh reply may leave the user out; keep the one we know.
    if (!fresh.user) fresh.user = session->user;
    AdoptSession(fresh, AuthState::TokenRefreshed);
    co_return R::Ok(fresh);
}

engine::Task<AuthResult<bool>> Client::RetrieveSessionAsync() {
    using R = AuthResult<bool>;
    if (!session) co_return R::Ok(false);
    if (session->ExpiresWithin(options.refreshMarginSeconds, Now())) {
        auto refresh = RefreshSession();
        auto result = co_await refresh;
        // Returns without reporting SignedIn, though the session may still be current with a retry
        // scheduled.
        if (!result.ok()) co_return R::Fail(*result.error);
    }
    // Checked again because the session can be dropped while the refresh is awaited. After a
    // refresh, listeners hear TokenRefreshed and then SignedIn.
    if (!session) co_return R::Ok(false);
    ScheduleRefresh();
    Notify(AuthState::SignedIn);
    co_return R::Ok(true);
}

// Makes no request. Each call replaces the pending verifier, so only the sign-in started last can
// be finished.
AuthResult<std::string> Client::SignIn(Provider provider, const SignInOptions& signInOptions) {
    using R = AuthResult<std::string>;
    if (!configurationProblem.empty()) return R::Fail(AuthError::Local(FailureReason::NotConfigured, "Cannot sign in: " + configurationProblem));
    const std::string verifier = Pkce::NewVerifier();
    if (verifier.empty()) return R::Fail(AuthError::Local(FailureReason::Unknown, "No random source for the sign-in"));
    std::string url = authUrl + "/authorize?provider=" + UrlText::Encode(ProviderName(provider));
    if (!signInOptions.redirectTo.empty()) url += "&redirect_to=" + UrlText::Encode(signInOptions.redirectTo);
    if (!signInOptions.scopes.empty()) url += "&scopes=" + UrlText::Encode(signInOptions.scopes);
    url += "&code_challenge=" + Pkce::Challenge(verifier) + "&code_challenge_method=s256";
    // The redirect address is kept beside the verifier, so GetSessionFromUrl can compare the
    // callback with it, even after a restart if the hook stored it.
    pendingVerifier = nlohmann::json{{"code_verifier", verifier}, {"redirect_to", signInOptions.redirectTo}}.dump();
    if (persistence) persistence->SaveCodeVerifier(pendingVerifier);
    return R::Ok(url);
}

// Falls back to the hook, so a callback that arrives after a restart still finds its sign-in.
bool Client::HasPendingSignIn() {
    if (!pendingVerifier && persistence) pendingVerifier = persistence->LoadCodeVerifier();
    return pendingVerifier.has_value();
}

engine::Task<AuthResult<Session>> Client::GetSessionFromUrl(std::string callbackUrl, bool storeSession) {
    using R = AuthResult<Session>;
    if (!HasPendingSignIn())
        co_return R::Fail(AuthError::Local(FailureReason::NoPendingSignIn, "Refused a sign-in callback: no sign-in was started by this app"));
    const auto pending = nlohmann::json::parse(*pendingVerifier, nullptr, false);
    const std::string verifier = pending.is_object() ? pending.value("code_verifier", "") : std::string();
    const std::string redirectTo = pending.is_object() ? pending.value("redirect_to", "") : std::string();
    if (verifier.empty()) co_return R::Fail(AuthError::Local(FailureReason::NoPendingSignIn, "Refused a sign-in callback: the pending sign-in is unreadable"));
    // A prefix test, because the callback adds its query or fragment to the redirect address.
    // Refusals up to here leave the sign-in pending.
    if (!redirectTo.empty() && callbackUrl.rfind(redirectTo, 0) != 0)
        co_return R::Fail(AuthError::Local(FailureReason::NoPendingSignIn, "Refused a sign-in callback to another address"));

    const auto query = UrlText::QueryParameters(callbackUrl);
    const auto fragment = UrlText::FragmentParameters(callbackUrl);
    auto find = [](const auto& params, const std::string& key) -> std::string {
        auto it = params.find(key);
        return it == params.end() ? std::string() : it->second;
    };
    // The error may come in the query or the fragment; the query wins. Either one ends the pending
    // sign-in, in memory and in the hook.
    if (const std::string error = find(query, "error").empty() ? find(fragment, "error") : find(query, "error"); !error.empty()) {
        std::string description = find(query, "error_description");
        if (description.empty()) description = find(fragment, "error_description");
        pendingVerifier.reset();
        if (persistence) persistence->SaveCodeVerifier(std::nullopt);
        // The player sees a sentence of ours: the link's own words came from outside.
        AuthError e = AuthError::Local(error == "access_denied" ? FailureReason::ProviderRefused : FailureReason::ServerError,
                                       description.empty() ? error : description);
        e.errorCode = error;
        co_return R::Fail(e);
    }
    const std::string code = find(query, "code");
    if (code.empty()) co_return R::Fail(AuthError::Local(FailureReason::BadReply, "The sign-in callback carries no code"));

    auto grant = TokenGrant("pkce", {{"auth_code", code}, {"code_verifier", verifier}});
    auto result = co_await grant;
    // The server has used the flow up unless the exchange never reached it.
    if (result.ok() || result.error->fromServer) {
        pendingVerifier.reset();
        if (persistence) persistence->SaveCodeVerifier(std::nullopt);
    }
    if (!result.ok()) co_return result;
    const Session fresh = *result.value;
    AdoptSession(fresh, AuthState::SignedIn, storeSession);
    co_return R::Ok(fresh);
}

// Uses the token it is given, not the current session, and leaves the session's user unchanged.
engine::Task<AuthResult<User>> Client::GetUser(std::string accessToken) {
    using R = AuthResult<User>;
    auto exchange = Exchange(Request("GET", "/user", {}, accessToken));
    auto reply = co_await exchange;
    if (!reply.ok()) co_return R::Fail(*reply.error);
    auto user = User::FromJson(*reply.value);
    if (!user) co_return R::Fail(AuthError::Local(FailureReason::BadReply, "The auth server's user reply is not an object"));
    co_return R::Ok(std::move(*user));
}

engine::Task<AuthResult<nlohmann::json>> Client::Settings() {
    auto exchange = Exchange(Request("GET", "/settings"));
    co_return co_await exchange;
}

engine::Task<AuthResult<bool>> Client::SignOut() {
    using R = AuthResult<bool>;
    std::optional<AuthError> failure;
    if (session) {
        // Copied because the session may change during the wait.
        const std::string token = session->accessToken;
        auto exchange = Exchange(Request("POST", "/logout", {}, token));
        auto reply = co_await exchange;
        if (!reply.ok()) {
            failure = *reply.error;
            Debug("Logout at the server failed (" + failure->message + "); signed out here");
        }
    }
    DropSession();
    // Unauthorized counts as success: the server no longer accepts the token. Other failures are
    // returned although the session is already gone here.
    if (failure && failure->reason != FailureReason::Unauthorized) co_return R::Fail(*failure);
    co_return R::Ok(true);
}

// Unlike SignOut, this keeps the session in memory and in the hook, so a later run can load it.
void Client::Shutdown() {
    StopRefresh();
    Notify(AuthState::Shutdown);
}

void Client::ScheduleRefresh() {
    if (!session || !options.autoRefreshToken) return;
    // Halfway through a short lifetime, else a margin before the end.
    const double lifetime = static_cast<double>(std::clamp(session->expiresIn, Session::MIN_LIFETIME_SECONDS, Session::MAX_LIFETIME_SECONDS));
    // With the default margin of 60, a clamped lifetime of 3600 refreshes 60 seconds before
    // expiry, and one of 100 refreshes 50 before.
    const double margin = std::min(options.refreshMarginSeconds, lifetime / 2);
    ScheduleRefreshAt(static_cast<double>(session->expiresAt) - margin);
}

void Client::ScheduleRefreshAt(double when) {
    if (!options.autoRefreshToken) return;
    // A stored expiry far in the future still gets a refresh within the longest lifetime; and whatever the
    // expiry says, refreshes keep a minimum distance, so a bad one cannot make them run back to back.
    when = std::min(when, Now() + static_cast<double>(Session::MAX_LIFETIME_SECONDS));
    // Applied after the upper limit, so the minimum distance wins: with a last start at 1000 and a
    // wanted time of 990, the refresh is set for 1030.
    if (lastRefreshStarted) when = std::max(when, *lastRefreshStarted + options.minRefreshIntervalSeconds);
    refreshAt = when;
    // A running timer reads refreshAt on each check, so a new time needs no restart, even when set
    // from within its own refresh.
    if (!timer.Running()) timer = engine::StartTask(RefreshTimer());
}

void Client::StopRefresh() {
    refreshAt.reset();
    engine::Routines::Stop(timer);
    timer = {};
}

engine::Routine Client::RefreshTimer() {
    // Its own reference to the flag outlives the client, and each condition tests it before
    // touching a member.
    const std::shared_ptr<bool> living = alive;
    while (*living && refreshAt) {
        auto due = engine::WaitUntil([this, living] { return !*living || !refreshAt || Now() >= *refreshAt; });
        co_await due;
        if (!*living || !refreshAt) co_return;
        // Cleared first, or the old time would fire again at once. The refresh sets a new time on
        // success or a retry; if none is set, the loop ends.
        refreshAt.reset();
        auto refresh = RefreshSession();
        co_await refresh;
    }
}

}  // namespace Supabase::Gotrue
