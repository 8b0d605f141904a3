#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "auth/gotrue/AuthError.h"
#include "auth/gotrue/AuthState.h"
#include "auth/gotrue/ISessionPersistence.h"
#include "auth/gotrue/Session.h"
#include "engine/core/Routine.h"
#include "engine/net/HttpClient.h"

namespace Supabase::Gotrue {

// The OAuth providers the app offers, by the server's names.
enum class Provider { Google, Apple, Facebook, Github };
const char* ProviderName(Provider provider);

struct ClientOptions {
    bool autoRefreshToken = true;
    bool allowUnconfirmedUserSessions = false;
    // Seconds an exchange with the server may take.
    float timeoutSeconds = 10;
    // Refresh this long before the access token expires.
    double refreshMarginSeconds = 60;
    // After a refresh that failed for any reason but the server refusing the refresh token.
    double refreshRetrySeconds = 30;
    // The timer never refreshes sooner than this after the last refresh began.
    double minRefreshIntervalSeconds = 30;
};

struct SignInOptions {
    std::string redirectTo;
    std::string scopes;
};

// What a sign-up gave: a session when the server signs new accounts in at once, else only the user, who
// must confirm the address first.
struct SignUpResult {
    std::optional<Session> session;
    std::optional<User> user;
};

// A client of the hosted auth server's REST API (under "<url>/auth/v1"), over the app's HTTP client and
// on the main thread: sign-up, the password, refresh-token and PKCE grants, the user, logout, settings and
// the OAuth authorize address. It holds the current session, keeps it through its persistence hook,
// refreshes it before it expires and tells its listeners of every change. The anonymous key goes in the
// "apikey" header, the access token only as a bearer to /user and /logout; neither is ever logged.
class Client {
public:
    using StateListener = std::function<void(Client&, AuthState)>;
    using DebugListener = std::function<void(const std::string& message)>;
    using Clock = std::function<double()>;  // seconds since the epoch

    Client(std::string url, std::string anonKey, ClientOptions options = {}, engine::HttpClient* http = nullptr);
    ~Client();
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

    const ClientOptions& Options() const { return options; }
    ClientOptions& Options() { return options; }
    bool Online() const { return online; }
    void SetOnline(bool value) { online = value; }
    // "<url>/auth/v1"
    const std::string& AuthUrl() const { return authUrl; }
    // Empty when the address may carry credentials; else why not.
    const std::string& ConfigurationProblem() const { return configurationProblem; }

    void AddDebugListener(DebugListener listener) { debugListeners.push_back(std::move(listener)); }
    void AddStateChangedListener(StateListener listener) { stateListeners.push_back(std::move(listener)); }
    void SetPersistence(ISessionPersistence* hook) { persistence = hook; }
    // The session kept by the hook becomes the current one, without a state change, a request or a timer:
    // a stored refresh token is used once, by RetrieveSessionAsync or StartAutoRefresh.
    void LoadSession();
    // Starts the refresh timer for the current session (an offline start, which retrieves nothing).
    void StartAutoRefresh() { ScheduleRefresh(); }
    void SetClock(Clock clock);
    double Now() const { return clock(); }

    const Session* CurrentSession() const { return session ? &*session : nullptr; }
    const User* CurrentUser() const { return session && session->user ? &*session->user : nullptr; }

    // Restores the loaded session: refreshes it when it is due, then reports SignedIn. A refresh token the
    // server rejects drops the session (SignedOut); a failure to reach the server keeps it.
    engine::Task<AuthResult<bool>> RetrieveSessionAsync();
    // One refresh at a time: a refresh token is good for one use, so a caller that comes while a refresh
    // runs waits for that one and gets its result. Only the server refusing the refresh token ends the
    // session; any other failure keeps it and the timer tries again later.
    engine::Task<AuthResult<Session>> RefreshSession();
    bool Refreshing() const { return refreshing != nullptr; }

    engine::Task<AuthResult<SignUpResult>> SignUp(std::string email, std::string password);
    engine::Task<AuthResult<Session>> SignIn(std::string email, std::string password);
    // The address to open in the browser; its PKCE verifier is kept until the callback comes back.
    AuthResult<std::string> SignIn(Provider provider, const SignInOptions& signInOptions);
    // Finishes the pending OAuth sign-in from the callback address; refused when none is pending.
    engine::Task<AuthResult<Session>> GetSessionFromUrl(std::string callbackUrl, bool storeSession = true);
    bool HasPendingSignIn();
    engine::Task<AuthResult<User>> GetUser(std::string accessToken);
    engine::Task<AuthResult<nlohmann::json>> Settings();
    // Ends the session here whatever the server says, after asking it to revoke the refresh token.
    engine::Task<AuthResult<bool>> SignOut();
    // Stops the refresh timer and reports Shutdown.
    void Shutdown();

    // Seconds since the epoch at which the timer will refresh; none without a timer.
    std::optional<double> RefreshDueAt() const { return refreshAt; }

private:
    engine::HttpRequest Request(const std::string& method, const std::string& pathAndQuery, std::string body = {},
                                const std::string& bearer = {}) const;
    engine::Task<AuthResult<nlohmann::json>> Exchange(engine::HttpRequest request);
    engine::Task<AuthResult<Session>> TokenGrant(std::string grantType, nlohmann::json body);
    void AdoptSession(Session fresh, AuthState state, bool store = true);
    void DropSession();
    void Notify(AuthState state);
    void Debug(const std::string& message);
    void ScheduleRefresh();
    void ScheduleRefreshAt(double when);
    void StopRefresh();
    engine::Routine RefreshTimer();
    engine::Task<AuthResult<Session>> RunRefresh();

    struct RefreshFlight {
        std::optional<AuthResult<Session>> result;
    };

    std::string authUrl;
    std::string anonKey;
    std::string configurationProblem;
    ClientOptions options;
    engine::HttpClient* http;
    Clock clock;
    bool online = true;
    ISessionPersistence* persistence = nullptr;
    std::optional<Session> session;
    std::optional<std::string> pendingVerifier;
    std::vector<StateListener> stateListeners;
    std::vector<DebugListener> debugListeners;
    std::optional<double> refreshAt;
    std::optional<double> lastRefreshStarted;
    std::shared_ptr<RefreshFlight> refreshing;
    engine::RoutineHandle timer;
    // Cleared when the client goes, so a timer routine that outlives it does nothing.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

}  // namespace Supabase::Gotrue
