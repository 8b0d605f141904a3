#pragma once
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

enum class WaitKind { NextFrame, EndOfFrame, ScaledTime, RealTime, Condition };

// One running chain of coroutines: the root frame it owns and the innermost frame that waits.
struct RoutineState {
    std::coroutine_handle<> root;
    std::coroutine_handle<> resumeAt;
    WaitKind kind = WaitKind::NextFrame;
    double until = 0;
    std::function<bool()> condition;
    long long suspendFrame = 0;
    bool running = false;
    bool finished = false;
    bool stopRequested = false;
    bool owned = false;
    std::shared_ptr<ObjectAnchor> owner;

    bool OwnerGone() const;
    void DestroyFrames();
};

namespace detail {
struct PromiseBase {
    RoutineState* state = nullptr;
    std::coroutine_handle<> continuation;
    std::exception_ptr error;

    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        template <typename P>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<P> h) noexcept {
            auto next = h.promise().continuation;
            return next ? next : std::noop_coroutine();
        }
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void unhandled_exception() { error = std::current_exception(); }
};

template <typename T>
struct Promise : PromiseBase {
    std::optional<T> value;
    template <typename U>
    void return_value(U&& v) { value.emplace(std::forward<U>(v)); }
};
template <>
struct Promise<void> : PromiseBase {
    void return_void() {}
};
}  // namespace detail

// A lazy coroutine. Awaited from another Task it runs at once on the awaiting chain; started with
// StartCoroutine or StartTask it becomes a root that the scheduler resumes on the main thread.
// Take coroutine parameters by value and bind callables to named locals before co_await (g++ 12).
template <typename T = void>
class [[nodiscard]] Task {
public:
    struct promise_type : detail::Promise<T> {
        Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    explicit Task(Handle h) : handle(h) {}
    Task(Task&& o) noexcept : handle(std::exchange(o.handle, {})) {}
    Task& operator=(Task&& o) noexcept {
        if (this != &o) {
            if (handle) handle.destroy();
            handle = std::exchange(o.handle, {});
        }
        return *this;
    }
    ~Task() {
        if (handle) handle.destroy();
    }

    Handle Release() { return std::exchange(handle, {}); }
    bool Valid() const { return static_cast<bool>(handle); }

    struct Awaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        template <typename P>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) noexcept {
            child.promise().state = parent.promise().state;
            child.promise().continuation = parent;
            return child;
        }
        T await_resume() {
            if (child.promise().error) std::rethrow_exception(child.promise().error);
            if constexpr (!std::is_void_v<T>) return std::move(*child.promise().value);
        }
    };
    Awaiter operator co_await() & noexcept { return Awaiter{handle}; }
    Awaiter operator co_await() && noexcept { return Awaiter{handle}; }

private:
    Handle handle;
};

using Routine = Task<void>;

// A started root; reads as finished once it completed, was stopped or its owner died.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> s) : state(std::move(s)) {}
    bool Running() const {
        auto s = state.lock();
        return s && !s->finished;
    }
    std::shared_ptr<RoutineState> Lock() const { return state.lock(); }
    explicit operator bool() const { return Running(); }

private:
    std::weak_ptr<RoutineState> state;
};

// The scheduler of every root on the main thread.
class Routines {
public:
    // Runs the routine until its first wait. With an owner, the routine ends when the owner goes.
    static RoutineHandle Start(Routine routine, std::shared_ptr<ObjectAnchor> owner = nullptr);
    static void Stop(const RoutineHandle& handle);
    // Ends every routine and task bound to the anchor's object. Called before that object is freed, so
    // what the routines' locals do on the way out still finds it (and everything freed with it) whole.
    static void StopOwnedBy(ObjectAnchor& anchor);
    // Resumes every root whose wait is over (frame waits resume only on a later frame than they began).
    static void TickUpdate();
    static void TickEndOfFrame();
    static void StopAll();
    static std::size_t Count();

private:
    static void Resume(const std::shared_ptr<RoutineState>& state);
    static void Tick(bool endOfFrame);
    static std::vector<std::shared_ptr<RoutineState>>& All();
};

// Fire-and-forget asynchronous work; bound to `owner` when given, so it dies with it.
inline RoutineHandle StartTask(Task<void> task, std::shared_ptr<ObjectAnchor> owner = nullptr) {
    return Routines::Start(std::move(task), std::move(owner));
}

namespace detail {
RoutineState* CurrentState(RoutineState* state);
void Suspend(RoutineState* state, std::coroutine_handle<> h, WaitKind kind, double amount, std::function<bool()> condition);
}  // namespace detail

// What a routine can wait for.
struct WaitAwaiter {
    WaitKind kind;
    double amount = 0;
    std::function<bool()> condition;
    bool await_ready() const { return kind == WaitKind::Condition && (!condition || condition()); }
    template <typename P>
    void await_suspend(std::coroutine_handle<P> h) {
        detail::Suspend(h.promise().state, h, kind, amount, condition);
    }
    void await_resume() const noexcept {}
};

inline WaitAwaiter NextFrame() { return {WaitKind::NextFrame}; }
inline WaitAwaiter EndOfFrame() { return {WaitKind::EndOfFrame}; }
inline WaitAwaiter WaitForSeconds(float seconds) { return {WaitKind::ScaledTime, seconds}; }
inline WaitAwaiter WaitForSecondsRealtime(float seconds) { return {WaitKind::RealTime, seconds}; }
inline WaitAwaiter WaitUntil(std::function<bool()> condition) { return {WaitKind::Condition, 0, std::move(condition)}; }
inline WaitAwaiter WaitWhile(std::function<bool()> condition) {
    return {WaitKind::Condition, 0, [c = std::move(condition)] { return !c(); }};
}

// A value that arrives later on the main thread (an HTTP reply, a platform callback); awaitable.
template <typename T>
class Future {
public:
    Future() : shared(std::make_shared<Shared>()) {}
    void Set(T value) {
        if (!shared->value) shared->value.emplace(std::move(value));
    }
    bool Ready() const { return shared->value.has_value(); }
    T& Get() { return *shared->value; }
    const T& Get() const { return *shared->value; }

    auto operator co_await() const {
        struct Awaiter : WaitAwaiter {
            std::shared_ptr<typename Future::Shared> s;
            T await_resume() { return std::move(*s->value); }
        };
        auto s = shared;
        Awaiter a;
        a.kind = WaitKind::Condition;
        a.condition = [s] { return s->value.has_value(); };
        a.s = shared;
        return a;
    }

private:
    struct Shared {
        std::optional<T> value;
    };
    std::shared_ptr<Shared> shared;
};

}  // namespace engine
