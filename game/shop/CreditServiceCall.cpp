/*
 * Builds and sends the HTTP calls to the credit service and sorts their outcomes. A caller first
 * asks Request for a filled request, which is empty when the call cannot go out, then awaits Send
 * with it, and last uses Failed and Answered to tell a refusal from a lost reply.
 */
#include "game/shop/CreditServiceCall.h"

#include "engine/core/Log.h"

// Trailing slashes go, as each path is appended as it stands. A base made only of slashes ends up
// empty and so counts as offline.
CreditServiceCall::CreditServiceCall(std::string base, TokenSource token, engine::HttpClient* http_, std::size_t maxBytes)
    : baseUrl(std::move(base)), accessToken(std::move(token)), http(http_), maxReplyBytes(maxBytes) {
    while (!baseUrl.empty() && baseUrl.back() == '/') baseUrl.pop_back();
}

bool CreditServiceCall::Failed(const engine::HttpResponse& r) { return !r.Succeeded() || r.status < 200 || r.status >= 300; }

bool CreditServiceCall::Answered(const engine::HttpResponse& r) { return r.Succeeded() || r.result == engine::HttpResult::ProtocolError; }

std::optional<engine::HttpRequest> CreditServiceCall::Request(const char* method, const char* path, bool authorised, float timeout,
                                                              const std::string& failureLine) const {
    if (baseUrl.empty()) {
        engine::Log::Warning(failureLine + "The credit service is offline; " + path + " was not asked");
        return std::nullopt;
    }
    engine::HttpRequest request;
    request.method = method;
    request.url = baseUrl + path;
    request.timeoutSeconds = timeout;
    request.headers = {{"Content-Type", "application/json"}};
    if (authorised) {
        // Asked anew for each authorised request, so a changed token is used from the next call
        // on.
        const auto token = accessToken ? accessToken() : std::nullopt;
        if (!token || token->empty()) {
            engine::Log::Error(failureLine + "Not signed in; " + path + " was not asked");
            return std::nullopt;
        }
        request.headers.emplace_back("Authorization", "Bearer " + *token);
    }
    return request;
}

// The reply cap is read after the wait, so this object must outlive the task.
engine::Task<engine::HttpResponse> CreditServiceCall::Send(engine::HttpRequest request, std::function<void()> OnTimedOut) const {
    engine::HttpClient& client = http ? *http : engine::HttpClient::Shared();
    auto fetch = client.Fetch(std::move(request));
    engine::HttpResponse response = co_await fetch;
    if (response.result == engine::HttpResult::TimedOut && OnTimedOut) OnTimedOut();
    // A body of exactly the cap passes; one byte more and the caller sees a lost reply, not a
    // refusal.
    if (response.body.size() > maxReplyBytes) {
        response.result = engine::HttpResult::ConnectionError;
        response.error = "the reply is over " + std::to_string(maxReplyBytes) + " bytes";
        response.body.clear();
    }
    co_return response;
}
