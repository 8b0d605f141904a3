/*
 * Gets a sign-in address from the client, using the options shared by all providers, and opens it
 * in the browser. An empty address means the failure was already logged or reported, so nothing is
 * opened.
 */
#include "auth/OAuthProvider.h"

namespace QuillFramework::Auth {

std::string OAuthProvider::SignInAddress(Provider* provider, Supabase::Gotrue::Provider identityProvider) {
    Supabase::Gotrue::Client* client = ClientOrLog("sign in");
    if (!client) return {};
    const auto url = client->SignIn(identityProvider, options);
    if (!url.ok()) {
        provider->Report(*url.error);
        return {};
    }
    return *url.value;
}

engine::Task<void> OAuthProvider::PerformSignIn() {
    const std::string url = SignInAddress(this, identity);
    if (!url.empty()) OpenInBrowser(url);
    co_return;
}

}  // namespace QuillFramework::Auth
