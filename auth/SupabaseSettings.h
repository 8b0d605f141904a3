#pragma once
#include <string>

namespace QuillFramework::Auth {

// Where the auth server is and its public (anonymous) key; both empty unless the deployment sets them.
struct SupabaseSettings {
    std::string SupabaseURL;
    std::string SupabaseAnonKey;

    // From the service settings "AUTH_URL" and "AUTH_ANON_KEY".
    static SupabaseSettings FromServiceSettings();
};

}  // namespace QuillFramework::Auth
