/*
 * Signs up or signs in with what the two input fields hold when the action runs. Both actions take
 * the text first, then ask for the published client and await the server's answer. Failures go
 * through Report, while successes are written straight into SupabaseManager's two message strings.
 */
#include "auth/EmailPasswordProvider.h"

#include "auth/SupabaseManager.h"

namespace QuillFramework::Auth {

std::string EmailPasswordProvider::TakePassword(engine::InputField* field) {
    if (!field) return {};
    // The text is copied before the field is emptied; in the other order the caller would get an
    // empty password.
    std::string password = field->text();
    field->SetTextWithoutNotify("");
    return password;
}

engine::Task<void> EmailPasswordProvider::PerformSignUp() {
    const std::string email = EmailInput ? EmailInput->text() : std::string();
    // Taken before the client check, so the field is emptied even when the client is not ready and
    // the sign-up stops there.
    std::string password = TakePassword(PasswordInput);
    Supabase::Gotrue::Client* client = ClientOrLog("sign up");
    if (!client) co_return;
    auto signUp = client->SignUp(email, std::move(password));
    const auto result = co_await signUp;
    if (!result.ok()) {
        Report(*result.error);
        co_return;
    }
    SupabaseManager* manager = SupabaseManager::Instance;
    if (!manager) co_return;
    if (result.value->session) {
        // Both the user and its e-mail are optional; if either is absent the message ends after
        // "as ".
        const auto& user = result.value->session->user;
        manager->message = "Success! Signed Up as " + (user && user->email ? *user->email : std::string());
        manager->statusMessage = manager->message;
    } else {
        // The server wants the address confirmed before it hands out a session.
        manager->message = CHECK_EMAIL;
        manager->statusMessage = CHECK_EMAIL;
    }
}

// Being static, it has no fields of its own: the caller passes the credentials and the provider
// whose Report handles a failure.
engine::Task<void> EmailPasswordProvider::SignInWithPassword(Provider* provider, std::string email, std::string password) {
    Supabase::Gotrue::Client* client = ClientOrLog("sign in");
    if (!client) co_return;
    auto signIn = client->SignIn(std::move(email), std::move(password));
    const auto result = co_await signIn;
    if (!result.ok()) {
        provider->Report(*result.error);
        co_return;
    }
    // Looked up after the await, since the manager may have gone while the request ran.
    if (SupabaseManager* manager = SupabaseManager::Instance) {
        manager->message = "Success! Signed In";
        manager->statusMessage = manager->message;
    }
}

engine::Task<void> EmailPasswordProvider::PerformSignIn() {
    auto base = Provider::PerformSignIn();
    co_await base;
    const std::string email = EmailInput ? EmailInput->text() : std::string();
    auto signIn = SignInWithPassword(this, email, TakePassword(PasswordInput));
    co_await signIn;
}

}  // namespace QuillFramework::Auth
