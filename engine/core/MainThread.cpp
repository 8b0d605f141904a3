/*
 * Keeps a mutex-guarded list of callables that threads append to and RunPending drains in order.
 */
#include "engine/core/MainThread.h"

namespace engine {

std::mutex& MainThread::Mutex() {
    static std::mutex m;
    return m;
}

std::vector<std::function<void()>>& MainThread::Queue() {
    static std::vector<std::function<void()>> q;
    return q;
}

void MainThread::Post(std::function<void()> work) {
    std::lock_guard lock(Mutex());
    Queue().push_back(std::move(work));
}

void MainThread::RunPending() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(Mutex());
        // The swap empties the queue under the lock; the work then runs unlocked, so it may Post
        // again without deadlock.
        batch.swap(Queue());
    }
    for (auto& work : batch) work();
}

void MainThread::Clear() {
    std::lock_guard lock(Mutex());
    Queue().clear();
}

}  // namespace engine
