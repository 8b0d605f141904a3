#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

// The worker thread a stand-in platform service raises its callbacks on, as the real services do
// from threads of their own. Jobs run one at a time in the order they were handed over.
class ServiceThread {
public:
    ServiceThread();
    ~ServiceThread();
    ServiceThread(const ServiceThread&) = delete;
    ServiceThread& operator=(const ServiceThread&) = delete;

    // Runs the jobs on the worker, in order, and returns once all of them ran: whatever they hand to
    // the main thread is queued before the caller goes on, so a frame's callbacks land in that frame.
    void RunAll(std::vector<std::function<void()>> jobs);
    std::thread::id id() const { return worker.get_id(); }

private:
    void Loop();

    std::mutex mutex;
    std::condition_variable wake, done;
    std::deque<std::function<void()>> queue;
    bool busy = false;
    bool stopping = false;
    std::thread worker;
};

}  // namespace engine
