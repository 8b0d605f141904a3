#include "auth/SupabaseManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace QuillFramework::Auth {
using Supabase::Gotrue::Client;
using Supabase::Gotrue::FailureReason;

bool SupabaseManager::IsSingedIn() const { return _client && _client->CurrentSession() != nullptr; }

std::optional<std::string> SupabaseManager::GetAccessToken() const {
    if (!_client || !_client->CurrentSession()) return std::nullopt;
    return _client->CurrentSession()->accessToken;
}

void SupabaseManager::DebugListener(const std::string& debugMessage) { engine::Log::Info(engine::Log::Escape(debugMessage)); }

void SupabaseManager::ReportFailure(const Supabase::Gotrue::AuthError& error) {
    if (error.fromServer) message = Supabase::Gotrue::ToString(error.reason);
    statusMessage = error.PlayerMessage();
}

void SupabaseManager::Awake() {
    if (!engine::ClaimSingleton(Instance, this)) return;
    engine::DontDestroyOnLoad(gameObject);
    engine::StartTask(SetUp(), Anchor());
}

void SupabaseManager::OnApplicationQuit() {
    if (!_client) return;
    _client->Shutdown();
    // From here Supabase() gives null, so a provider action started later logs that the client is
    // not ready and stops.
    _client.reset();
}

void SupabaseManager::OnDestroy() {
    engine::ReleaseSingleton(Instance, this);
    // Set-up may not have ended yet, in which case the client is still held here and not in
    // _client.
    building.reset();
    _client.reset();
}

engine::Routine SupabaseManager::SetUp() {
    Supabase::Gotrue::ClientOptions options;
    options.autoRefreshToken = true;
    building = std::make_unique<Client>(supabaseSettings.SupabaseURL, supabaseSettings.SupabaseAnonKey, options, httpClient);
    Client* client = building.get();
    if (clock) client->SetClock(clock);
    client->AddDebugListener([this](const std::string& text) { DebugListener(text); });
    _networkStatus = std::make_unique<NetworkStatus>(httpClient);

    fileSession = std::make_unique<FileSession>();
    client->SetPersistence(fileSession.get());
    SessionListener* listener = sessionListener ? sessionListener : SessionListener::Instance;
    engine::Handle<SessionListener> listenerHandle(listener);
    client->AddStateChangedListener([listenerHandle](Client& c, Supabase::Gotrue::AuthState state) {
        if (SessionListener* l = listenerHandle.Get()) l->AuthListener(c, state);
    });
    client->LoadSession();
    client->Options().allowUnconfirmedUserSessions = true;

    if (!client->ConfigurationProblem().empty()) {
        engine::Log::Warning("Sign-in is offline: " + client->ConfigurationProblem());
        client->SetOnline(false);
        statusMessage = Supabase::Gotrue::AuthError::Local(FailureReason::NotConfigured, "").PlayerMessage();
    } else {
        auto check = _networkStatus->StartCheck(supabaseSettings.SupabaseURL + PROBE_PATH + supabaseSettings.SupabaseAnonKey);
        const bool reachable = co_await check;
        client->SetOnline(reachable);
        if (!reachable) statusMessage = Supabase::Gotrue::AuthError::Local(FailureReason::Offline, "").PlayerMessage();
    }

    if (client->Online()) {
        auto retrieve = client->RetrieveSessionAsync();
        const auto retrieved = co_await retrieve;
        if (retrieved.ok() || retrieved.error->reason == FailureReason::InvalidRefreshToken) {
            if (!retrieved.ok()) engine::Log::Warning("The stored session was refused by the auth server; signed out");
            engine::Log::Info("Successfully Initialized Supabase");
            OnInitializedCompleted.Invoke();
        } else {
            // Keep the stored session and go on offline; the client's timer tries the refresh again.
            engine::Log::Error("Could not restore the session: " + engine::Log::Escape(retrieved.error->message));
            client->SetOnline(false);
            statusMessage = retrieved.error->PlayerMessage();
        }
    }

    // An offline start only loaded the session; its refresh waits for the timer, which keeps trying.
    if (!client->Online()) client->StartAutoRefresh();

    _client = std::move(building);
    if (!OnInitialize.Empty()) OnInitialize.Invoke();
}

}  // namespace QuillFramework::Auth
