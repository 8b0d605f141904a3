#pragma once
#include "auth/OAuthProvider.h"

namespace QuillFramework::Auth {

// Sign-in with Facebook in the system browser.
class FacebookProvider : public OAuthProvider {
public:
    FacebookProvider() : OAuthProvider(Supabase::Gotrue::Provider::Facebook) {}
};

}  // namespace QuillFramework::Auth
