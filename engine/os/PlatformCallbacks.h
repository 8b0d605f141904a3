#pragma once
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/os/ServiceThread.h"

namespace engine {

// The callbacks of the stand-in platform services (ads, consent): each is raised on their worker thread
// once its delay of real time has passed, checked in the runtime's input phase, so whatever a callback
// hands to the main thread runs in that same frame. A runtime service.
class PlatformCallbacks {
public:
    PlatformCallbacks();
    PlatformCallbacks(const PlatformCallbacks&) = delete;
    PlatformCallbacks& operator=(const PlatformCallbacks&) = delete;

    // The current runtime's, made on first use; null without a runtime.
    static PlatformCallbacks* Current();

    // Raises `job` on the worker after `delaySeconds` (0: at the start of the next frame). Jobs due in the
    // same frame run in due order, and in the order they were asked for when due together.
    void After(double delaySeconds, std::function<void()> job);
    void Pump();
    std::size_t PendingCount();
    std::thread::id WorkerId() const { return thread.id(); }

private:
    struct Pending {
        double due;
        uint64_t order;
        std::function<void()> job;
    };
    std::mutex mutex;
    std::vector<Pending> pending;
    uint64_t nextOrder = 0;
    ServiceThread thread;
};

}  // namespace engine
