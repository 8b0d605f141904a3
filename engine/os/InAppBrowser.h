#pragma once
#include <functional>
#include <string>

namespace engine {

// The in-app browser tab that a sign-in opens and the app can close. A desktop has none: the page goes
// to the system browser (UrlOpener) and closing is only noted. The callback reports what the tab did.
class InAppBrowser {
public:
    enum class CallbackType { Open, Close, PageLoaded, MultiWindowOpen, MultiWindowClose, Scheme, GoBack, GoForward, ExecuteJavascript, PageStarted, BackButtonClose };
    using Callback = std::function<void(CallbackType type, const std::string& data, const std::string& error)>;

    static bool Launch(const std::string& url, const std::string& navigationBarColor, Callback callback);
    static void Close();
    static bool IsOpen() { return open; }
    static const std::string& NavigationBarColor() { return barColor; }
    static const char* ToString(CallbackType type);

private:
    static inline bool open = false;
    static inline std::string barColor;
    static inline Callback current;
};

}  // namespace engine
