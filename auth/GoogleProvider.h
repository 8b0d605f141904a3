#pragma once
#include "auth/OAuthProvider.h"

namespace QuillFramework::Auth {

// Sign-in with Google in the system browser.
class GoogleProvider : public OAuthProvider {
public:
    GoogleProvider() : OAuthProvider(Supabase::Gotrue::Provider::Google) {}
};

}  // namespace QuillFramework::Auth
