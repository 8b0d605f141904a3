#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine {

// Opens a web page or a local file in the system's browser. Headless runs never start a browser: they
// only record the address, and tests can swap the opener to script its answer.
class UrlOpener {
public:
    using Handler = std::function<bool(const std::string& url)>;

    // True when the address was handed over.
    static bool Open(const std::string& url);
    // An empty handler restores the system opener.
    static void SetHandler(Handler handler);
    // Every address handed to Open since the last Clear, in order.
    static const std::vector<std::string>& Opened();
    static void ClearOpened();
    // "scheme://host" of an address, for log lines that should not carry its query (escaped for the log).
    static std::string Origin(const std::string& url);
};

}  // namespace engine
