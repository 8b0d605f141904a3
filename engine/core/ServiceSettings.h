#pragma once
#include <string>

namespace engine {

// Where the online services are: one text per service setting (an address or a public key), empty when
// the deployment sets none. A setting NAME comes from the environment variable ZIPPY_NAME, else from
// "values/services.json" in the content pack; tests set values directly.
class ServiceSettings {
public:
    static std::string Get(const std::string& name);
    // Replaces what the environment and the content pack say, until Reset.
    static void Set(const std::string& name, const std::string& value);
    static void Reset();

    static constexpr const char* AUTH_URL = "AUTH_URL";
    static constexpr const char* AUTH_ANON_KEY = "AUTH_ANON_KEY";
    static constexpr const char* STORAGE_URL = "STORAGE_URL";
    static constexpr const char* WEBSITE_URL = "WEBSITE_URL";
    static constexpr const char* CREDIT_URL = "CREDIT_URL";
    // The language-model proxy's key prefix, put before the player's token.
    static constexpr const char* CHAT_KEY_PREFIX = "CHAT_KEY_PREFIX";
    // The profile viewer's outside service (scheme and host).
    static constexpr const char* PROFILE_URL = "PROFILE_URL";
};

}  // namespace engine
