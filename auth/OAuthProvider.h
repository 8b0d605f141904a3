#pragma once
#include "auth/Provider.h"

namespace QuillFramework::Auth {

// A provider that signs in through the auth server's OAuth page for one identity provider, opened in the
// system browser; the "login-callback" deep link finishes the sign-in.
class OAuthProvider : public Provider {
public:
    explicit OAuthProvider(Supabase::Gotrue::Provider identityProvider) : identity(identityProvider) {}

    // Asks the client for the sign-in address (with its PKCE challenge); empty after a failure, reported.
    static std::string SignInAddress(Provider* provider, Supabase::Gotrue::Provider identityProvider);

protected:
    engine::Task<void> PerformSignIn() override;

private:
    Supabase::Gotrue::Provider identity;
};

}  // namespace QuillFramework::Auth
