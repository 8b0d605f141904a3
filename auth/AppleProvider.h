#pragma once
#include "auth/OAuthProvider.h"

namespace QuillFramework::Auth {

// Sign-in with Apple in the system browser.
class AppleProvider : public OAuthProvider {
public:
    AppleProvider() : OAuthProvider(Supabase::Gotrue::Provider::Apple) {}
};

}  // namespace QuillFramework::Auth
