#pragma once
#include "auth/OAuthProvider.h"

namespace QuillFramework::Auth {

// Sign-in with GitHub in the system browser.
class GitHubProvider : public OAuthProvider {
public:
    GitHubProvider() : OAuthProvider(Supabase::Gotrue::Provider::Github) {}
};

}  // namespace QuillFramework::Auth
