#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// How an exchange ended: a transport failure, an error status (400 or more), the time-out, or a reply to read.
enum class HttpResult { Success, ConnectionError, ProtocolError, TimedOut };

const char* ToString(HttpResult result);

// What came back: status, headers in arrival order and the body (what arrived so far when it failed).
struct HttpResponse {
    HttpResult result = HttpResult::ConnectionError;
    long status = 0;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    // Readable cause for anything but success, e.g. "HTTP/1.1 404 Not Found" or the transport's message.
    std::string error;

    bool Succeeded() const { return result == HttpResult::Success; }
    bool IsConnectionOrProtocolError() const {
        return result == HttpResult::ConnectionError || result == HttpResult::ProtocolError;
    }
    // First header of that name, ignoring letter case.
    std::optional<std::string> Header(std::string_view name) const;
};

}  // namespace engine
