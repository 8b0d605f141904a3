#pragma once
#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

// A pool of UI widgets made from a template: a released widget is hidden and kept for the next Get.
template <typename T>
class UiPool {
public:
    using Factory = std::function<T*(engine::GameObject* parent)>;

    // A free widget moved under `parent` and shown, or a new one from the factory (null without one).
    T* Get(engine::GameObject* parent, const Factory& factory) {
        while (!free.empty()) {
            engine::Handle<T> handle = free.back();
            free.pop_back();
            if (T* widget = handle.Get()) {
                if (widget->gameObject->parent() != parent) widget->gameObject->SetParent(parent);
                widget->gameObject->SetAsLastSibling();
                widget->gameObject->SetActive(true);
                return widget;
            }
        }
        return factory && parent ? factory(parent) : nullptr;
    }
    void Release(T* widget) {
        if (!widget) return;
        widget->gameObject->SetActive(false);
        free.push_back(engine::Handle<T>(widget));
    }
    std::size_t FreeCount() const { return free.size(); }

private:
    std::vector<engine::Handle<T>> free;
};
