/*
 * Runs started coroutine chains from one shared list, each with its own RoutineState. Start takes
 * the frame out of the task, lists it and resumes it at once. The waits go through
 * detail::Suspend, which notes the frame to resume and what it waits for; Tick checks those notes
 * against the clocks and calls Resume. Time must therefore be advanced before TickUpdate. A state
 * that ends during a tick is only flagged, and leaves the list when the tick is over.
 */
#include "engine/core/Routine.h"

#include <cassert>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

// An unowned routine has no owner to lose; the flag tells it apart from one whose owner has gone.
bool RoutineState::OwnerGone() const {
    if (!owned) return false;
    return !owner || owner->object == nullptr || owner->object->IsDestroying();
}

// Destroying the root also destroys the child tasks held in its frame, so resumeAt is cleared with
// it. The locals' destructors run inside destroy() and may stop this same routine; finished is
// already set by then, so that call returns early.
void RoutineState::DestroyFrames() {
    finished = true;
    condition = nullptr;
    if (root) {
        auto r = std::exchange(root, {});
        resumeAt = {};
        r.destroy();
    }
}

std::vector<std::shared_ptr<RoutineState>>& Routines::All() {
    static std::vector<std::shared_ptr<RoutineState>> all;
    return all;
}

RoutineHandle Routines::Start(Routine routine, std::shared_ptr<ObjectAnchor> owner) {
    auto h = routine.Release();
    if (!h) return {};
    auto state = std::make_shared<RoutineState>();
    state->owned = owner != nullptr;
    state->owner = std::move(owner);
    state->root = h;
    state->resumeAt = h;
    h.promise().state = state.get();
    if (state->owner) {
        auto& bound = state->owner->routines;
        // Finished ones are dropped now and then (at 8, 16, 32... entries), so this stays cheap.
        if (bound.size() >= 8 && (bound.size() & (bound.size() - 1)) == 0)
            std::erase_if(bound, [](const std::weak_ptr<RoutineState>& w) {
                auto s = w.lock();
                return !s || s->finished;
            });
        // Weak, because the state holds the anchor strongly and two strong links would keep each
        // other alive.
        bound.push_back(state);
    }
    All().push_back(state);
    Resume(state);
    return RoutineHandle(state);
}

void Routines::Stop(const RoutineHandle& handle) {
    auto state = handle.Lock();
    if (!state || state->finished) return;
    if (state->running) {
        state->stopRequested = true;  // ended once it suspends, never mid-resume
    } else {
        state->DestroyFrames();
    }
}

void Routines::StopOwnedBy(ObjectAnchor& anchor) {
    // A routine's locals may start another on the way out; end those too.
    for (int pass = 0; pass < 8 && !anchor.routines.empty(); ++pass) {
        auto bound = std::move(anchor.routines);
        anchor.routines.clear();
        for (auto& w : bound) Stop(RoutineHandle(w));
    }
}

void Routines::Resume(const std::shared_ptr<RoutineState>& state) {
    if (state->finished || !state->resumeAt) return;
    auto root = std::coroutine_handle<Routine::promise_type>::from_address(state->root.address());
    state->running = true;
    // One call can pass through several frames: a child that finishes hands control straight to
    // its parent.
    state->resumeAt.resume();
    state->running = false;
    if (root.done()) {
        if (auto error = root.promise().error) {
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                Log::Error(std::string("Exception: ") + Log::Escape(e.what()));
            } catch (...) {
                Log::Error("Exception: unknown");
            }
        }
        state->DestroyFrames();
    } else if (state->stopRequested) {
        state->DestroyFrames();
    }
}

void Routines::Tick(bool endOfFrame) {
    // A resumed routine may start others and grow the list, so the loop walks a copy; newcomers
    // wait for a later tick.
    const auto snapshot = All();
    const double scaled = Time::time;
    const double real = Time::unscaledTime;
    constexpr double EPS = 1e-6;
    for (const auto& s : snapshot) {
        if (s->finished) continue;
        if (s->OwnerGone()) {
            s->DestroyFrames();
            continue;
        }
        bool due = false;
        if (endOfFrame) {
            due = s->kind == WaitKind::EndOfFrame;
        } else if (s->suspendFrame < Time::frameCount) {
            // Timed waits need a later frame too: WaitForSeconds(0) begun in frame 10 resumes in
            // frame 11 at the earliest.
            switch (s->kind) {
                case WaitKind::NextFrame: due = true; break;
                case WaitKind::EndOfFrame: due = false; break;
                case WaitKind::ScaledTime: due = scaled + EPS >= s->until; break;
                case WaitKind::RealTime: due = real + EPS >= s->until; break;
                case WaitKind::Condition: due = !s->condition || s->condition(); break;
            }
        }
        if (due) Resume(s);
    }
    std::erase_if(All(), [](const auto& s) { return s->finished; });
}

void Routines::TickUpdate() { Tick(false); }
void Routines::TickEndOfFrame() { Tick(true); }

void Routines::StopAll() {
    auto all = std::move(All());
    All().clear();
    for (auto& s : all) Stop(RoutineHandle(s));
}

std::size_t Routines::Count() {
    std::size_t n = 0;
    for (auto& s : All()) n += s->finished ? 0 : 1;
    return n;
}

namespace detail {
// The deadline is set on the clock that Tick reads for that kind, so with a time scale of 0 a
// ScaledTime wait stands still while a RealTime one runs on.
void Suspend(RoutineState* state, std::coroutine_handle<> h, WaitKind kind, double amount, std::function<bool()> condition) {
    assert(state && "a wait outside a started routine");
    state->resumeAt = h;
    state->kind = kind;
    state->suspendFrame = Time::frameCount;
    state->condition = std::move(condition);
    if (kind == WaitKind::ScaledTime) state->until = Time::time + amount;
    if (kind == WaitKind::RealTime) state->until = Time::unscaledTime + amount;
}
}  // namespace detail

}  // namespace engine
