/*
 * Keeps one process-wide credential store, created on the first Current call and again after Use
 * was given null.
 */
#include "engine/os/CredentialStore.h"

#include "engine/os/SecretServiceCredentialStore.h"

namespace engine {
namespace {
std::shared_ptr<CredentialStore>& Slot() {
    static std::shared_ptr<CredentialStore> store;
    return store;
}
}  // namespace

CredentialStore& CredentialStore::Current() {
    auto& slot = Slot();
    if (!slot) slot = std::make_shared<SecretServiceCredentialStore>();
    return *slot;
}

// References obtained earlier from Current may dangle once the store is replaced.
void CredentialStore::Use(std::shared_ptr<CredentialStore> store) { Slot() = std::move(store); }

}  // namespace engine
