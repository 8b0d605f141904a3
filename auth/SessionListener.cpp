/*
 * Receives the client's auth state changes, refreshes the displayed address and raises the
 * matching event. SupabaseManager connects AuthListener to the client during its set-up. The
 * address itself is kept in SupabaseManager, not here.
 */
#include "auth/SessionListener.h"

#include "auth/SupabaseManager.h"
#include "auth/gotrue/Client.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace QuillFramework::Auth {
using Supabase::Gotrue::AuthState;

void SessionListener::Awake() {
    if (!engine::ClaimSingleton(Instance, this)) return;
    engine::DontDestroyOnLoad(gameObject);
}

void SessionListener::OnDestroy() { engine::ReleaseSingleton(Instance, this); }

void SessionListener::UpdateUserEmailUI(Supabase::Gotrue::Client& client) {
    SupabaseManager* manager = SupabaseManager::Instance;
    if (!manager) return;
    const auto* user = client.CurrentUser();
    // No user, or a user without an e-mail, shows as "Guest"; an e-mail that is present but empty
    // leaves the previous text alone.
    if (user && user->email) {
        // An empty address says nothing new; keep what is shown.
        if (!user->email->empty()) manager->loggedInEmailAddress = *user->email;
    } else {
        manager->loggedInEmailAddress = "Guest";
    }
}

void SessionListener::AuthListener(Supabase::Gotrue::Client& client, AuthState newState) {
    // Runs before the switch so that event handlers already find the new address in the manager.
    UpdateUserEmailUI(client);
    engine::Log::Info(std::string("Auth State Update: ") + Supabase::Gotrue::ToString(newState));
    switch (newState) {
        case AuthState::SignedIn: OnSignedIn.Invoke(); break;
        case AuthState::SignedOut: OnSignedOut.Invoke(); break;
        case AuthState::UserUpdated: OnUserUpdated.Invoke(); break;
        case AuthState::PasswordRecovery: OnPasswordRecovery.Invoke(); break;
        case AuthState::TokenRefreshed: OnTokenRefreshed.Invoke(); break;
        case AuthState::Shutdown: OnShutdown.Invoke(); break;
        // A state without an event of its own is only logged; the address has still been
        // refreshed.
        default: engine::Log::Info("Unknown Auth State Update"); break;
    }
}

}  // namespace QuillFramework::Auth
