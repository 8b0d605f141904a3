#pragma once
#include <mutex>
#include <optional>
#include <string>

#include "auth/gotrue/ISessionPersistence.h"

namespace QuillFramework::Auth {

// Keeps the auth session in "gotrue.cache" in the data folder, sealed under a key held by the platform's
// credential store, and the pending sign-in's verifier the same way in "gotrue.pkce". With no credential
// store the session stays in memory only; a plain JSON file from before is read once and then rewritten
// sealed (or removed when it cannot be). Safe to call from any thread: it touches only its own files.
class FileSession : public Supabase::Gotrue::ISessionPersistence {
public:
    static constexpr const char* CACHE_FILE_NAME = "gotrue.cache";
    static constexpr const char* VERIFIER_FILE_NAME = "gotrue.pkce";
    static constexpr const char* KEY_NAME = "gotrue.cache key";

    bool SaveSession(const Supabase::Gotrue::Session& session) override;
    void DestroySession() override;
    std::optional<Supabase::Gotrue::Session> LoadSession() override;
    void SaveCodeVerifier(const std::optional<std::string>& verifier) override;
    std::optional<std::string> LoadCodeVerifier() override;

    static std::string CachePath();
    static std::string VerifierPath();

private:
    // The key from the credential store, made and stored on first use; none without a store.
    std::optional<std::string> Key(bool create);
    bool WriteSealed(const std::string& path, const std::string& text);
    // The file's text, opened when sealed; `plain` says it was not sealed.
    std::optional<std::string> ReadText(const std::string& path, bool& plain);

    std::mutex mutex;
    std::optional<std::string> key;
    std::optional<std::string> memorySession;
    std::optional<std::string> memoryVerifier;
};

}  // namespace QuillFramework::Auth
