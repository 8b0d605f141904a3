#pragma once
#include <memory>
#include <optional>
#include <string>

#include "auth/FileSession.h"
#include "auth/NetworkStatus.h"
#include "auth/SessionListener.h"
#include "auth/SupabaseSettings.h"
#include "auth/gotrue/Client.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/net/HttpClient.h"

namespace QuillFramework::Auth {

// The app's one front to the auth server: builds and owns the client for the whole run, keeps the session
// in "gotrue.cache", probes the server and restores the stored session at start, and answers the two
// questions the rest of the app asks: IsSingedIn and GetAccessToken. Long-lived singleton.
class SupabaseManager : public engine::Component {
public:
    static inline SupabaseManager* Instance = nullptr;
    static constexpr const char* PROBE_PATH = "/auth/v1/settings?apikey=";

    // Scene values. A null listener means the scene's SessionListener::Instance.
    QuillFramework::Auth::SessionListener* sessionListener = nullptr;
    SupabaseSettings supabaseSettings = SupabaseSettings::FromServiceSettings();
    // Test hook: the HTTP client the auth client and the probe use (the shared one when null).
    engine::HttpClient* httpClient = nullptr;
    // Test hook: the clock of the auth client (seconds since the epoch).
    Supabase::Gotrue::Client::Clock clock;

    engine::Event<> OnInitialize;
    engine::Event<> OnInitializedCompleted;
    // The last status of a sign-in action: a failure reason's name or a success line.
    std::string message;
    // What the login panel shows a player about the last action or the service's state.
    std::string statusMessage;
    std::string loggedInEmailAddress;

    // The auth client; null until set-up has ended.
    Supabase::Gotrue::Client* Supabase() const { return _client.get(); }
    bool IsSingedIn() const;
    // The current session's access token; none without a client or a session.
    std::optional<std::string> GetAccessToken() const;
    void DebugListener(const std::string& debugMessage);
    // Tells the player on the login panel why a sign-in action failed: `message` gets the reason's name
    // (the server's failures only), `statusMessage` a sentence.
    void ReportFailure(const Supabase::Gotrue::AuthError& error);
    // True once set-up ended and the client answered the probe.
    bool Online() const { return _client && _client->Online(); }

    void Awake() override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    engine::Routine SetUp();

    std::unique_ptr<NetworkStatus> _networkStatus;
    std::unique_ptr<FileSession> fileSession;
    std::unique_ptr<Supabase::Gotrue::Client> building;
    std::unique_ptr<Supabase::Gotrue::Client> _client;
};

}  // namespace QuillFramework::Auth
