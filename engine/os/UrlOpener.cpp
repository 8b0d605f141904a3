/*
 * Hands an address to the first taker: a handler if one is set, then just a log line in a headless
 * run, then SDL. The handler and the list of opened addresses live in function statics shared by
 * the whole process.
 */
#include "engine/os/UrlOpener.h"

#include <SDL.h>

#include <cstring>

#include "engine/core/Log.h"

namespace engine {
namespace {
UrlOpener::Handler& CurrentHandler() {
    static UrlOpener::Handler handler;
    return handler;
}
std::vector<std::string>& OpenedList() {
    static std::vector<std::string> opened;
    return opened;
}
bool Headless() {
    const char* driver = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if (!driver) driver = SDL_getenv("SDL_VIDEODRIVER");
    return driver && std::strcmp(driver, "dummy") == 0;
}
}  // namespace

bool UrlOpener::Open(const std::string& url) {
    if (url.empty()) {
        Log::Warning("No address to open.");
        return false;
    }
    // Recorded before the attempt, so addresses that a handler or SDL refuses are listed too;
    // empty ones are not.
    OpenedList().push_back(url);
    if (auto& handler = CurrentHandler()) return handler(url);
    if (Headless()) {
        Log::Info("Headless run: not opening " + Origin(url) + " in a browser.");
        return true;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::Warning("Could not open " + Origin(url) + ": " + SDL_GetError());
        return false;
    }
    return true;
}

void UrlOpener::SetHandler(Handler handler) { CurrentHandler() = std::move(handler); }

const std::vector<std::string>& UrlOpener::Opened() { return OpenedList(); }

void UrlOpener::ClearOpened() { OpenedList().clear(); }

std::string UrlOpener::Origin(const std::string& url) {
    const auto scheme = url.find("://");
    if (scheme == std::string::npos) return Log::Escape(url.substr(0, url.find_first_of("?#")));
    const auto end = url.find_first_of("/?#", scheme + 3);
    return Log::Escape(url.substr(0, end));
}

}  // namespace engine
