/*
 * Keeps secrets in a map behind one mutex, so threads can share the store. With `reachable` false,
 * every operation fails as it would on a machine without a store.
 */
#include "engine/os/MemoryCredentialStore.h"

namespace engine {

std::optional<std::string> MemoryCredentialStore::Load(const std::string& name) {
    std::lock_guard lock(mutex);
    if (!reachable) return std::nullopt;
    auto it = secrets.find(name);
    // An unknown name and an unreachable store give the same empty answer; Available tells them
    // apart.
    if (it == secrets.end()) return std::nullopt;
    return it->second;
}

bool MemoryCredentialStore::Save(const std::string& name, const std::string& secret) {
    std::lock_guard lock(mutex);
    if (!reachable) return false;
    secrets[name] = secret;
    return true;
}

// True only when there was a secret to erase, so a second Remove of the same name gives false.
bool MemoryCredentialStore::Remove(const std::string& name) {
    std::lock_guard lock(mutex);
    return reachable && secrets.erase(name) > 0;
}

}  // namespace engine
