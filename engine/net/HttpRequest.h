#pragma once
#include <string>
#include <utility>
#include <vector>

namespace engine {

// What to send: method, address, headers and a raw UTF-8 body, and how long the whole exchange may take.
struct HttpRequest {
    std::string method = "GET";
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    // Seconds from the moment the request is handed to the client; 0 waits for as long as it takes.
    float timeoutSeconds = 0;
};

}  // namespace engine
