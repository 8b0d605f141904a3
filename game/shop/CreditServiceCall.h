#pragma once
#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Routine.h"
#include "engine/net/HttpClient.h"

// What every call to the maker's credit service shares: the base address (empty: offline), the JSON
// header, the player's bearer token (an authorised call without one is never sent) and a cap on replies.
class CreditServiceCall {
public:
    using TokenSource = std::function<std::optional<std::string>()>;

    CreditServiceCall(std::string baseUrl, TokenSource accessToken, engine::HttpClient* http, std::size_t maxReplyBytes);

    bool Online() const { return !baseUrl.empty(); }
    // None, with a log line led by `failureLine`, when the call cannot go out.
    std::optional<engine::HttpRequest> Request(const char* method, const char* path, bool authorised, float timeout,
                                               const std::string& failureLine = "") const;
    // A reply over the cap comes back as a connection error without its body.
    engine::Task<engine::HttpResponse> Send(engine::HttpRequest request, std::function<void()> OnTimedOut) const;
    // Anything but a finished transfer with a 2xx status.
    static bool Failed(const engine::HttpResponse& response);
    // A whole reply, whatever its status. A failed call that was answered is the service's refusal; one
    // that was not may have come after the service acted (the protocol has no idempotency key).
    static bool Answered(const engine::HttpResponse& response);

private:
    std::string baseUrl;
    TokenSource accessToken;
    engine::HttpClient* http;
    std::size_t maxReplyBytes;
};
