#include "auth/FileSession.h"

#include <nlohmann/json.hpp>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/os/CredentialStore.h"
#include "engine/os/SecretBox.h"

namespace QuillFramework::Auth {
using Supabase::Gotrue::Session;

std::string FileSession::CachePath() { return engine::Files::Join(engine::Files::DataPath(), CACHE_FILE_NAME); }
std::string FileSession::VerifierPath() { return engine::Files::Join(engine::Files::DataPath(), VERIFIER_FILE_NAME); }

// Only writers pass create as true. A reader must not make a key, since a fresh one could not open
// a file sealed earlier.
std::optional<std::string> FileSession::Key(bool create) {
    if (key) return key;
    auto& store = engine::CredentialStore::Current();
    if (!store.Available()) return std::nullopt;
    if (auto stored = store.Load(KEY_NAME)) {
        // A stored key is accepted only if it decodes and has exactly KEY_BYTES bytes; anything
        // else is handled as if no key were stored.
        if (auto bytes = engine::SecretBox::FromBase64(*stored); bytes && bytes->size() == engine::SecretBox::KEY_BYTES) {
            key = std::move(*bytes);
            return key;
        }
        engine::Log::Warning("The stored session key is unreadable; a new one replaces it");
    }
    if (!create) return std::nullopt;
    std::string fresh = engine::SecretBox::NewKey();
    // The key is saved before it is cached or used. Sealing under a key the store did not keep
    // would leave a file that the next run cannot open.
    if (!store.Save(KEY_NAME, engine::SecretBox::ToBase64(fresh))) return std::nullopt;
    key = std::move(fresh);
    return key;
}

bool FileSession::WriteSealed(const std::string& path, const std::string& text) {
    const auto sealKey = Key(true);
    if (!sealKey) return false;
    std::string error;
    if (!engine::Files::WriteAtomicPrivate(path, engine::SecretBox::Seal(text, *sealKey), &error)) {
        engine::Log::Error(engine::Log::Escape(error));
        engine::Log::Error("Could not write " + engine::Log::Escape(path));
        return false;
    }
    return true;
}

std::optional<std::string> FileSession::ReadText(const std::string& path, bool& plain) {
    plain = false;
    auto text = engine::Files::ReadText(path);
    if (!text || text->empty()) return std::nullopt;
    if (!engine::SecretBox::LooksSealed(*text)) {
        plain = true;
        return text;
    }
    const auto openKey = Key(false);
    if (!openKey) {
        engine::Log::Error("Cannot open " + engine::Log::Escape(path) + ": its key is not in the credential store");
        return std::nullopt;
    }
    auto opened = engine::SecretBox::Open(*text, *openKey);
    if (!opened) engine::Log::Error("Cannot open " + engine::Log::Escape(path) + ": it was not sealed under this device's key or it was altered");
    return opened;
}

bool FileSession::SaveSession(const Session& session) {
    std::lock_guard lock(mutex);
    const std::string text = session.ToJson().dump();
    if (WriteSealed(CachePath(), text)) {
        // LoadSession looks in memory first, so a copy left from an earlier failed write would
        // hide the session just saved.
        memorySession.reset();
        return true;
    }
    // Never in the clear: a plain file from before would only be stale now.
    engine::Files::Remove(CachePath());
    memorySession = text;
    // Without a credential store, memory is the expected place and the save counts as a success.
    // With a store available, reaching this line means the write failed, so the result is false
    // although the session is still held in memory.
    return !engine::CredentialStore::Current().Available();
}

void FileSession::DestroySession() {
    std::lock_guard lock(mutex);
    memorySession.reset();
    if (engine::Files::Exists(CachePath())) engine::Files::Remove(CachePath());
}

std::optional<Session> FileSession::LoadSession() {
    std::lock_guard lock(mutex);
    std::optional<std::string> text = memorySession;
    bool plain = false;
    if (!text) text = ReadText(CachePath(), plain);
    if (!text) return std::nullopt;
    const auto json = nlohmann::json::parse(*text, nullptr, false);
    auto session = Session::FromJson(json);
    if (!session) {
        engine::Log::Error(json.is_discarded() ? "The session file is not valid JSON" : "The session file holds no session");
        engine::Log::Error("Could not load the session from " + engine::Log::Escape(CachePath()) + "; starting signed out");
        return std::nullopt;
    }
    if (plain) {
        engine::Log::Info("The session file was stored in the clear; sealing it");
        if (!WriteSealed(CachePath(), *text)) {
            engine::Files::Remove(CachePath());
            memorySession = text;
        }
    }
    return session;
}

void FileSession::SaveCodeVerifier(const std::optional<std::string>& verifier) {
    std::lock_guard lock(mutex);
    // Cleared first in every case: a null verifier must leave nothing behind, and a new one must
    // not be hidden by an older memory copy.
    memoryVerifier.reset();
    if (!verifier) {
        if (engine::Files::Exists(VerifierPath())) engine::Files::Remove(VerifierPath());
        return;
    }
    if (!WriteSealed(VerifierPath(), *verifier)) memoryVerifier = verifier;
}

std::optional<std::string> FileSession::LoadCodeVerifier() {
    std::lock_guard lock(mutex);
    if (memoryVerifier) return memoryVerifier;
    bool plain = false;
    auto text = ReadText(VerifierPath(), plain);
    // A verifier is only ever written sealed; a plain one was not put there by us.
    if (plain) return std::nullopt;
    return text;
}

}  // namespace QuillFramework::Auth
