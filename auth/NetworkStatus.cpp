/*
 * Probes an address with one request limited to TIMEOUT_SECONDS and reduces the outcome to a bool.
 * A failure is logged by its result name, followed by the status only when that is not zero, for
 * example " 401".
 */
#include "auth/NetworkStatus.h"

#include "engine/core/Log.h"

namespace QuillFramework::Auth {

engine::Task<bool> NetworkStatus::StartCheck(std::string url) {
    engine::HttpRequest request;
    request.url = std::move(url);
    request.timeoutSeconds = TIMEOUT_SECONDS;
    auto fetch = client->Fetch(std::move(request));
    const engine::HttpResponse response = co_await fetch;
    // The address carries the key: say only how it ended.
    if (!response.Succeeded()) engine::Log::Warning(std::string("The auth server is not reachable: ") + engine::ToString(response.result) +
                                                    (response.status ? " " + std::to_string(response.status) : std::string()));
    co_return response.Succeeded();
}

}  // namespace QuillFramework::Auth
