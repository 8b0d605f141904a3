/*
 * Hands a page to the system browser and keeps one shared record of it: the bar colour, the
 * callback and whether it counts as open. Launch fills the record and Close ends it.
 */
#include "engine/os/InAppBrowser.h"

#include "engine/os/UrlOpener.h"

namespace engine {

bool InAppBrowser::Launch(const std::string& url, const std::string& navigationBarColor, Callback callback) {
    barColor = navigationBarColor;
    current = std::move(callback);
    const bool opened = UrlOpener::Open(url);
    open = opened;
    // A failed launch is also reported as Open, so the callback must look at the error text.
    // `open` is already set, so IsOpen gives the right answer inside the callback.
    if (current) current(CallbackType::Open, url, opened ? "" : "the system browser could not be started");
    return opened;
}

void InAppBrowser::Close() {
    if (!open) return;
    // Cleared before the callback, so a nested or repeated Close reports nothing.
    open = false;
    if (current) current(CallbackType::Close, "", "");
}

const char* InAppBrowser::ToString(CallbackType type) {
    switch (type) {
        case CallbackType::Open: return "Open";
        case CallbackType::Close: return "Close";
        case CallbackType::PageLoaded: return "PageLoaded";
        case CallbackType::MultiWindowOpen: return "MultiWindowOpen";
        case CallbackType::MultiWindowClose: return "MultiWindowClose";
        case CallbackType::Scheme: return "Scheme";
        case CallbackType::GoBack: return "GoBack";
        case CallbackType::GoForward: return "GoForward";
        case CallbackType::ExecuteJavascript: return "ExecuteJavascript";
        case CallbackType::PageStarted: return "PageStarted";
        case CallbackType::BackButtonClose: return "BackButtonClose";
    }
    return "Unknown";
}

}  // namespace engine
