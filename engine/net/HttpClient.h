#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/net/HttpOperation.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"

namespace engine {

// HTTP over one libcurl multi handle, pumped once per frame on the main thread; every completion runs there too.
class HttpClient {
public:
    using Callback = HttpOperation::Callback;
    using Clock = std::function<double()>;

    static constexpr std::size_t DEFAULT_MAX_REPLY_BYTES = 4 * 1024 * 1024;

    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // The app's client, the one the frame pumps.
    static HttpClient& Shared();

    // Starts the exchange; onDone runs from a later Pump, never from inside Send. A request that breaks the
    // bearer rule or carries a malformed header is refused without being sent (a connection error).
    std::shared_ptr<HttpOperation> Send(HttpRequest request, Callback onDone = nullptr);

    // The awaitable form, for a Task: resumes on the main thread, in the routines' part of the frame, with the
    // response. Ending the awaiting routine cancels the exchange. Sending also makes the current runtime pump
    // this client every frame.
    Task<HttpResponse> Fetch(HttpRequest request);

    // Moves every transfer along without blocking, then delivers completions and time-outs.
    void Pump();
    // Blocks until a transfer has socket activity or maxMilliseconds pass; returns at once when idle.
    void WaitForActivity(int maxMilliseconds);

    std::size_t ActiveCount() const { return active.size() + refused.size(); }

    // Replies longer than this fail as connection errors.
    void SetMaxReplyBytes(std::size_t bytes) { maxReplyBytes = bytes; }
    std::size_t MaxReplyBytes() const { return maxReplyBytes; }

    // Seconds on a monotonic clock; tests put a simulated one here to drive time-outs.
    void SetClock(Clock clock);
    double Now() const { return clock(); }

    // True for an https address or a loopback one (127.0.0.0/8, ::1): the only places a bearer token may go.
    static bool MayCarryBearer(std::string_view url);

private:
    friend class HttpOperation;
    void Detach(HttpOperation& operation);
    void Finish(HttpOperation& operation, int curlCode);
    static void Complete(std::vector<std::shared_ptr<HttpOperation>>& finished);
    static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user);
    static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user);

    void* multi = nullptr;
    std::vector<std::shared_ptr<HttpOperation>> active;
    std::vector<std::shared_ptr<HttpOperation>> refused;
    std::size_t maxReplyBytes = DEFAULT_MAX_REPLY_BYTES;
    Clock clock;
};

}  // namespace engine
