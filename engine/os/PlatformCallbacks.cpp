/*
 * Keeps delayed jobs in a list behind a mutex. After files them by due time, and Pump, hooked to
 * the input phase, takes out the due ones and blocks until the worker has run them.
 */
#include "engine/os/PlatformCallbacks.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace engine {

PlatformCallbacks::PlatformCallbacks() {
    // The hook dies with the runtime's hook table, which the runtime only runs while this service lives.
    if (Runtime* runtime = Runtime::Instance()) runtime->AddHook(FramePhase::Input, [this] { Pump(); });
}

PlatformCallbacks* PlatformCallbacks::Current() {
    Runtime* runtime = Runtime::Instance();
    return runtime ? &runtime->Service<PlatformCallbacks>() : nullptr;
}

void PlatformCallbacks::After(double delaySeconds, std::function<void()> job) {
    std::lock_guard lock(mutex);
    pending.push_back({Time::unscaledTime + std::max(0.0, delaySeconds), nextOrder++, std::move(job)});
}

std::size_t PlatformCallbacks::PendingCount() {
    std::lock_guard lock(mutex);
    return pending.size();
}

void PlatformCallbacks::Pump() {
    std::vector<Pending> due;
    {
        std::lock_guard lock(mutex);
        const double now = Time::unscaledTime + 1e-9;
        // Jobs still waiting move to the front and keep their order; the tail from `split` on is
        // due. The tiny margin in `now` lets a job due at this very moment pass despite rounding.
        auto split = std::stable_partition(pending.begin(), pending.end(), [now](const Pending& p) { return p.due > now; });
        due.assign(std::make_move_iterator(split), std::make_move_iterator(pending.end()));
        pending.erase(split, pending.end());
    }
    if (due.empty()) return;
    std::sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) { return a.due != b.due ? a.due < b.due : a.order < b.order; });
    std::vector<std::function<void()>> jobs;
    jobs.reserve(due.size());
    for (auto& p : due) jobs.push_back(std::move(p.job));
    // The lock is released by now, so a job may call After from the worker without a deadlock.
    thread.RunAll(std::move(jobs));
}

}  // namespace engine
