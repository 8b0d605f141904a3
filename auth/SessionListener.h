#pragma once
#include "auth/gotrue/AuthState.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Supabase::Gotrue {
class Client;
}

namespace QuillFramework::Auth {

// Turns every auth state change into one of six events and keeps the signed-in address for display.
// Long-lived: the first copy survives scene loads, a later one removes itself.
class SessionListener : public engine::Component {
public:
    static inline SessionListener* Instance = nullptr;

    engine::Event<> OnSignedIn;
    engine::Event<> OnSignedOut;
    engine::Event<> OnUserUpdated;
    engine::Event<> OnPasswordRecovery;
    engine::Event<> OnTokenRefreshed;
    engine::Event<> OnShutdown;

    // The client's state-change handler; runs on the main thread.
    void AuthListener(Supabase::Gotrue::Client& client, Supabase::Gotrue::AuthState newState);
    void UpdateUserEmailUI(Supabase::Gotrue::Client& client);

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace QuillFramework::Auth
