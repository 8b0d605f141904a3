#pragma once
#include "engine/core/Event.h"

namespace engine {

// A widget's event (a click, a changed value): listeners can be added, removed one by one or all
// at once, as scene code that rebinds a reused button expects.
template <typename... Args>
class UIEvent : public Event<Args...> {
public:
    int AddListener(typename Event<Args...>::Callback callback) { return this->Subscribe(std::move(callback)); }
    void RemoveListener(int id) { this->Unsubscribe(id); }
    void RemoveAllListeners() { this->Clear(); }
};

}  // namespace engine
