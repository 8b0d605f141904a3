/*
 * Fills the settings from the service settings by position, so the order here must match the
 * struct's field order.
 */
#include "auth/SupabaseSettings.h"

#include "engine/core/ServiceSettings.h"

namespace QuillFramework::Auth {

SupabaseSettings SupabaseSettings::FromServiceSettings() {
    using engine::ServiceSettings;
    return {ServiceSettings::Get(ServiceSettings::AUTH_URL), ServiceSettings::Get(ServiceSettings::AUTH_ANON_KEY)};
}

}  // namespace QuillFramework::Auth
