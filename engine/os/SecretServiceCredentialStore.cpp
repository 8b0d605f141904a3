/*
 * Keeps named secrets in the desktop keyring through libsecret's blocking calls. Load, Save and
 * Remove each ask Available first, which probes the keyring once and keeps the answer in state, so
 * after a failed probe they give up without trying D-Bus again. Errors are logged and freed by
 * Report; the caller sees them only as false or nullopt.
 */
#include "engine/os/SecretServiceCredentialStore.h"

#include <libsecret/secret.h>

#include <cstdlib>

#include "engine/core/Log.h"

namespace engine {
namespace {
const SecretSchema* Schema() {
    // Static because the function hands out its address. With no flags set, libsecret matches the
    // schema name as well as the attributes, so changing either one hides secrets saved earlier.
    // The null name ends the attribute list.
    static const SecretSchema schema = {SecretServiceCredentialStore::SCHEMA_NAME,
                                        SECRET_SCHEMA_NONE,
                                        {{"name", SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
                                        0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
    return &schema;
}

// Logs the error's message (never the secret) and frees it.
void Report(const char* what, GError* error) {
    if (!error) return;
    Log::Warning(std::string("Credential store: ") + what + " failed: " + Log::Escape(error->message));
    g_error_free(error);
}
}  // namespace

bool SecretServiceCredentialStore::Available() {
    if (state != 0) return state > 0;
    // Without a session bus libsecret would try to start one through X11; there is nothing to find.
    const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (!bus || !*bus) {
        Log::Warning("Credential store: no desktop keyring (no session bus); secrets stay in memory");
        state = -1;
        return false;
    }
    GError* error = nullptr;
    SecretService* service = secret_service_get_sync(SECRET_SERVICE_OPEN_SESSION, nullptr, &error);
    if (!service) {
        Report("connecting to the keyring", error);
        state = -1;
        return false;
    }
    // Only the outcome of the probe is kept; the calls below take no service object.
    g_object_unref(service);
    state = 1;
    return true;
}

std::optional<std::string> SecretServiceCredentialStore::Load(const std::string& name) {
    if (!Available()) return std::nullopt;
    GError* error = nullptr;
    gchar* value = secret_password_lookup_sync(Schema(), nullptr, &error, "name", name.c_str(), nullptr);
    if (error) {
        Report("reading a secret", error);
        return std::nullopt;
    }
    // Null without an error means that no item has this name, so nothing is logged.
    if (!value) return std::nullopt;
    std::string secret(value);
    // libsecret's own free function also wipes the buffer; the copy in the std::string is the
    // caller's.
    secret_password_free(value);
    return secret;
}

bool SecretServiceCredentialStore::Save(const std::string& name, const std::string& secret) {
    if (!Available()) return false;
    GError* error = nullptr;
    const std::string label = "Zippy Twirler: " + name;
    const gboolean ok = secret_password_store_sync(Schema(), SECRET_COLLECTION_DEFAULT, label.c_str(), secret.c_str(), nullptr, &error,
                                                   "name", name.c_str(), nullptr);
    if (error) {
        Report("storing a secret", error);
        return false;
    }
    return ok;
}

bool SecretServiceCredentialStore::Remove(const std::string& name) {
    if (!Available()) return false;
    GError* error = nullptr;
    // Without an error, false means that nothing matched the name.
    const gboolean ok = secret_password_clear_sync(Schema(), nullptr, &error, "name", name.c_str(), nullptr);
    if (error) {
        Report("removing a secret", error);
        return false;
    }
    return ok;
}

}  // namespace engine
