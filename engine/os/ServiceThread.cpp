/*
 * Runs batches of jobs on one worker: RunAll queues them and sleeps until Loop has drained the
 * queue. One mutex guards the queue and both flags.
 */
#include "engine/os/ServiceThread.h"

#include <exception>

#include "engine/core/Log.h"

namespace engine {

ServiceThread::ServiceThread() : worker([this] { Loop(); }) {}

ServiceThread::~ServiceThread() {
    {
        // Without the lock the worker could test the flag, miss the wake and sleep on, and join
        // would hang.
        std::lock_guard lock(mutex);
        stopping = true;
    }
    wake.notify_all();
    worker.join();
}

void ServiceThread::RunAll(std::vector<std::function<void()>> jobs) {
    if (jobs.empty()) return;
    std::unique_lock lock(mutex);
    for (auto& job : jobs) queue.push_back(std::move(job));
    wake.notify_one();
    // busy covers the last job, which has left the queue but still runs. A job must not call
    // RunAll: its own busy flag would keep this wait from ending.
    done.wait(lock, [this] { return queue.empty() && !busy; });
}

void ServiceThread::Loop() {
    std::unique_lock lock(mutex);
    for (;;) {
        wake.wait(lock, [this] { return stopping || !queue.empty(); });
        if (queue.empty()) return;  // stopping with nothing left
        auto job = std::move(queue.front());
        queue.pop_front();
        busy = true;
        lock.unlock();
        try {
            job();
        } catch (const std::exception& e) {
            Log::Error(std::string("Exception: ") + Log::Escape(e.what()));
        }
        lock.lock();
        busy = false;
        if (queue.empty()) done.notify_all();
    }
}

}  // namespace engine
