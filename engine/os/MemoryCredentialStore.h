#pragma once
#include <map>
#include <mutex>

#include "engine/os/CredentialStore.h"

namespace engine {

// A credential store that lives in memory, or one that is missing altogether, for tests.
class MemoryCredentialStore : public CredentialStore {
public:
    explicit MemoryCredentialStore(bool available = true) : reachable(available) {}
    bool Available() override { return reachable; }
    std::optional<std::string> Load(const std::string& name) override;
    bool Save(const std::string& name, const std::string& secret) override;
    bool Remove(const std::string& name) override;

private:
    std::mutex mutex;
    bool reachable;
    std::map<std::string, std::string> secrets;
};

}  // namespace engine
