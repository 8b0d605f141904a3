#pragma once
#include "engine/os/CredentialStore.h"

namespace engine {

// The desktop keyring over the Secret Service D-Bus API (libsecret). With no session bus or no keyring
// daemon it reports itself unavailable, once, and is not asked again.
class SecretServiceCredentialStore : public CredentialStore {
public:
    static constexpr const char* SCHEMA_NAME = "com.quill.zippytwirler.Secret";

    bool Available() override;
    std::optional<std::string> Load(const std::string& name) override;
    bool Save(const std::string& name, const std::string& secret) override;
    bool Remove(const std::string& name) override;

private:
    int state = 0;  // 0 unknown, 1 reachable, -1 not
};

}  // namespace engine
