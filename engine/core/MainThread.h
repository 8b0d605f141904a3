#pragma once
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

// Work handed over from other threads, run on the main thread once per frame in arrival order.
class MainThread {
public:
    static void Post(std::function<void()> work);
    // Runs what was queued before the call; work posted meanwhile waits for the next frame.
    static void RunPending();
    static void Clear();

private:
    static std::mutex& Mutex();
    static std::vector<std::function<void()>>& Queue();
};

}  // namespace engine
