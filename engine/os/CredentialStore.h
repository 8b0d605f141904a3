#pragma once
#include <memory>
#include <optional>
#include <string>

namespace engine {

// A place for small secrets that outlives the app and that other users of the machine cannot read
// (the desktop keyring, the phone's keystore). Lookups are by a name of the app's choosing.
class CredentialStore {
public:
    virtual ~CredentialStore() = default;
    // False when the store cannot be reached at all; secrets must then stay in memory.
    virtual bool Available() = 0;
    virtual std::optional<std::string> Load(const std::string& name) = 0;
    virtual bool Save(const std::string& name, const std::string& secret) = 0;
    virtual bool Remove(const std::string& name) = 0;

    // The platform's store (the desktop Secret Service here), unless replaced.
    static CredentialStore& Current();
    // Tests put a memory store here; null goes back to the platform's.
    static void Use(std::shared_ptr<CredentialStore> store);
};

}  // namespace engine
