#pragma once
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

// A multicast action. Invoke runs over a snapshot, so a subscriber may add or remove subscribers
// (itself included) while the event runs; a subscriber removed mid-invoke is not called afterwards.
template <typename... Args>
class Event {
public:
    using Callback = std::function<void(Args...)>;
    using Id = int;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    Id Subscribe(Callback callback) {
        auto entry = std::make_shared<Entry>(Entry{nextId++, std::move(callback), true});
        entries.push_back(entry);
        return entry->id;
    }
    // Subscribes for as long as `alive` reads true, for subscribers that may be destroyed without unsubscribing.
    template <typename Alive>
    Id Subscribe(Alive alive, Callback callback) {
        return Subscribe([alive = std::move(alive), callback = std::move(callback)](Args... args) {
            if (alive()) callback(args...);
        });
    }
    void Unsubscribe(Id id) {
        for (auto& e : entries)
            if (e->id == id) e->live = false;
        std::erase_if(entries, [id](const auto& e) { return e->id == id; });
    }
    void Clear() {
        for (auto& e : entries) e->live = false;
        entries.clear();
    }
    void Invoke(Args... args) {
        const auto snapshot = entries;
        for (const auto& e : snapshot)
            if (e->live) e->callback(args...);
    }
    void operator()(Args... args) { Invoke(args...); }
    std::size_t Count() const { return entries.size(); }
    bool Empty() const { return entries.empty(); }

private:
    struct Entry {
        Id id;
        Callback callback;
        bool live;
    };
    std::vector<std::shared_ptr<Entry>> entries;
    Id nextId = 1;
};

// Unsubscribes when it goes out of scope; a component holds these for the events of longer-lived objects.
class Subscription {
public:
    Subscription() = default;
    template <typename... Args>
    Subscription(Event<Args...>& event, typename Event<Args...>::Callback callback) {
        const int id = event.Subscribe(std::move(callback));
        cancel = [&event, id] { event.Unsubscribe(id); };
    }
    Subscription(Subscription&& other) noexcept : cancel(std::move(other.cancel)) { other.cancel = nullptr; }
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            cancel = std::move(other.cancel);
            other.cancel = nullptr;
        }
        return *this;
    }
    ~Subscription() { Reset(); }
    void Reset() {
        if (cancel) cancel();
        cancel = nullptr;
    }
    explicit operator bool() const { return static_cast<bool>(cancel); }

private:
    std::function<void()> cancel;
};

}  // namespace engine
