#pragma once
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct RoutineState;

// What handles point through: cleared when its object is destroyed, so a stale handle reads as null.
struct ObjectAnchor {
    class Object* object = nullptr;
    // The routines and tasks bound to the object; they are ended before the object is freed.
    std::vector<std::weak_ptr<RoutineState>> routines;
};

// Base of scene objects and components: a name, a unique instance id and the anchor handles follow.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    int GetInstanceID() const { return instanceId; }
    const std::shared_ptr<ObjectAnchor>& Anchor() const { return anchor; }
    // True once Destroy was asked for; the object itself goes at the end of the frame.
    bool IsDestroying() const { return destroying; }

    std::string name;

protected:
    void MarkDestroying() { destroying = true; }

private:
    friend class GameObject;
    friend class Component;
    friend class Runtime;
    friend class SceneManager;
    int instanceId;
    bool destroying = false;
    std::shared_ptr<ObjectAnchor> anchor;
};

// A generation-checked reference: reads as null once the target is destroyed (or marked for destruction).
template <typename T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) : anchor(target ? target->Anchor() : nullptr), ptr(target) {}
    template <typename U>
    Handle(const Handle<U>& other) : anchor(other.anchor), ptr(other.ptr) {}

    T* Get() const {
        if (!anchor || anchor->object == nullptr) return nullptr;
        if (ptr->IsDestroying()) return nullptr;
        return ptr;
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Handle& o) const { return Get() == o.Get(); }
    bool operator==(const T* o) const { return Get() == o; }
    void Reset() {
        anchor.reset();
        ptr = nullptr;
    }
    // Whether the memory still exists (true also while it is marked for destruction).
    bool Exists() const { return anchor && anchor->object != nullptr; }

private:
    template <typename U>
    friend class Handle;
    std::shared_ptr<ObjectAnchor> anchor;
    T* ptr = nullptr;
};

}  // namespace engine
