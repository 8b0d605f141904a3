#pragma once
#include <cstddef>
#include <functional>
#include <string>

#include "engine/net/HttpResponse.h"

struct curl_slist;

namespace engine {

class HttpClient;

// One exchange in flight: what has arrived so far, the final response once done, and the way to cancel it.
class HttpOperation {
public:
    using Callback = std::function<void(const HttpResponse&)>;

    HttpOperation() = default;
    HttpOperation(const HttpOperation&) = delete;
    HttpOperation& operator=(const HttpOperation&) = delete;
    ~HttpOperation();

    bool Done() const { return done; }
    // The body received so far; grows while the reply streams in.
    const std::string& ReceivedBody() const { return response.body; }
    // Complete only once Done() is true.
    const HttpResponse& Response() const { return response; }
    // Stops the exchange; the completion callback is not called afterwards.
    void Cancel();

private:
    friend class HttpClient;
    void ReleaseTransfer();

    HttpClient* client = nullptr;
    void* easy = nullptr;
    curl_slist* headerList = nullptr;
    std::string requestBody;
    double deadline = 0;  // 0: none
    std::size_t maxReplyBytes = 0;
    bool tooLarge = false;
    bool done = false;
    bool cancelled = false;
    std::string statusLine;
    HttpResponse response;
    Callback onDone;
    char errorBuffer[256] = {};
};

}  // namespace engine
