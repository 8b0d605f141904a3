#pragma once
#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "engine/core/Event.h"

namespace engine {

// Where the links that open the app come from: the address the app was started with, and links that
// reach the running app (on a desktop, from a second start over a local socket). Links are raised on the
// main thread.
class DeepLinkSource {
public:
    // Longer links are refused: a link is an address, never a payload.
    static constexpr std::size_t MAX_LINK_BYTES = 4096;

    static Event<std::string>& Activated();
    static const std::string& LaunchUrl();
    static void SetLaunchUrl(std::string url);
    // Hands a link to the running app as the system would; safe from any thread.
    static void Deliver(std::string url);

    // Hands `url` to the app listening on `socketPath`; false when none listens there.
    static bool SendToRunning(const std::string& socketPath, const std::string& url);

    // Listens on `socketPath` (owner-only, peers of this user only) until destroyed.
    class Listener {
    public:
        ~Listener();
        Listener(const Listener&) = delete;
        Listener& operator=(const Listener&) = delete;
        // Null when the socket cannot be made (another app holds it, or the folder is not writable).
        static std::unique_ptr<Listener> Start(const std::string& socketPath, std::string* error = nullptr);

    private:
        Listener(int fd, std::string path);
        void Run();
        int fd;
        std::string path;
        std::atomic<bool> stopping{false};
        std::thread thread;
    };
};

}  // namespace engine
