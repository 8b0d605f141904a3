#include "auth/Provider.h"

#include "auth/SupabaseManager.h"
#include "auth/gotrue/UrlText.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/os/UrlOpener.h"

namespace QuillFramework::Auth {
using Supabase::Gotrue::AuthError;

std::string Provider::RedirectAddress() { return std::string(engine::Application::IDENTIFIER) + "://login-callback/"; }

// The options are static, so each provider that wakes writes the same value over the last one.
void Provider::Awake() { options = Supabase::Gotrue::SignInOptions{RedirectAddress(), ""}; }

void Provider::SignUp() {
    if (!busy) _doSignUp = true;
}
void Provider::SignIn() {
    if (!busy) _doSignIn = true;
}
void Provider::SignOut() {
    if (!busy) _doSignOut = true;
}

void Provider::Update() {
    if (busy || !(_doSignUp || _doSignIn || _doSignOut)) return;
    // Set before the routine starts. If Step ended without suspending, setting it afterwards would
    // undo Step's own reset and leave the provider busy for good.
    busy = true;
    StartCoroutine(Step());
}

engine::Routine Provider::Step() {
    // Sign-out comes first, so pressing sign-out and sign-in before the same Update ends the old
    // session and then opens the new one. Each flag is cleared before its action is awaited, so
    // one press runs once.
    if (_doSignOut) {
        _doSignOut = false;
        auto action = PerformSignOut();
        co_await action;
    }
    if (_doSignUp) {
        _doSignUp = false;
        auto action = PerformSignUp();
        co_await action;
    }
    if (_doSignIn) {
        _doSignIn = false;
        auto action = PerformSignIn();
        co_await action;
    }
    busy = false;
}

void Provider::RunExclusive(engine::Task<void> action) {
    if (busy) return;
    busy = true;
    // The lambda captures nothing on purpose: its closure dies when this method returns, while
    // parameters are copied or moved into the coroutine frame and live as long as the routine.
    auto run = [](Provider* self, engine::Task<void> inner) -> engine::Routine {
        co_await inner;
        self->busy = false;
    };
    StartCoroutine(run(this, std::move(action)));
}

engine::Task<void> Provider::PerformSignUp() {
    if (SupabaseManager::Instance) SupabaseManager::Instance->message = "Sign Up is not supported with this provider";
    co_return;
}

engine::Task<void> Provider::PerformSignIn() { co_return; }

engine::Task<void> Provider::PerformSignIn(LoginType) { co_return; }

engine::Task<void> Provider::PerformSignOut() {
    Supabase::Gotrue::Client* client = ClientOrLog("sign out");
    if (!client) co_return;
    auto signOut = client->SignOut();
    const auto result = co_await signOut;
    SupabaseManager* manager = SupabaseManager::Instance;
    Supabase::Gotrue::Client* after = manager ? manager->Supabase() : nullptr;
    if (after && !after->CurrentSession()) {
        // Signed out here: that the server could not be told changes nothing the player can act on.
        if (!result.ok()) engine::Log::Warning("Signed out; the auth server was not told: " + engine::Log::Escape(result.error->message));
        manager->statusMessage = SIGNED_OUT;
        co_return;
    }
    if (!result.ok()) Report(*result.error);
}

Supabase::Gotrue::Client* Provider::ClientOrLog(const std::string& action) {
    SupabaseManager* manager = SupabaseManager::Instance;
    // Null both when there is no manager and when its set-up has not published a client, so
    // callers need just one check.
    Supabase::Gotrue::Client* client = manager ? manager->Supabase() : nullptr;
    if (!client) engine::Log::Error("Cannot " + action + ": the auth client is not ready yet");
    return client;
}

void Provider::Report(const AuthError& error) {
    if (SupabaseManager* manager = SupabaseManager::Instance) manager->ReportFailure(error);
    const std::string said = engine::Log::Escape(error.message);
    engine::Log::Error(gameObject ? gameObject->name + ": " + said : said);
}

bool Provider::OpenInBrowser(const std::string& url) {
    if (url.empty()) return false;
    const bool opened = engine::UrlOpener::Open(url);
    if (!opened) engine::Log::Error("Could not open the sign-in page of " + engine::UrlOpener::Origin(url));
    return opened;
}

}  // namespace QuillFramework::Auth
