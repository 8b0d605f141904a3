#pragma once
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;

// Behaviour attached to a scene object. The runtime calls the hooks in the documented order:
// Awake when created (or first activated), OnEnable, Start before the first Update, then per frame.
class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject* gameObject = nullptr;
    Transform* transform() const;

    bool enabled() const { return enabledFlag; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

    // Routines live as long as this component and its object stay active.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(const RoutineHandle& handle);
    void StopAllCoroutines();

    template <typename T>
    T* GetComponent() const;

    bool awoken() const { return awokenFlag; }
    bool started() const { return startedFlag; }

private:
    friend class GameObject;
    friend class Runtime;
    bool enabledFlag = true;
    bool awokenFlag = false;
    bool enableCalled = false;
    bool startedFlag = false;
    std::vector<RoutineHandle> routines;
};

// Marks an object (and its children) or a component for removal at the end of the frame.
void Destroy(GameObject* object);
void Destroy(Component* component);
// Destroys after `seconds` of scaled time.
void Destroy(GameObject* object, float seconds);
// Keeps a root object alive across scene loads.
void DontDestroyOnLoad(GameObject* object);

// The singleton rule: the first copy claims the slot; a later copy destroys its own object.
template <typename T>
bool ClaimSingleton(T*& slot, T* self) {
    if (slot && slot != self) {
        Destroy(self->gameObject);
        return false;
    }
    slot = self;
    return true;
}
template <typename T>
void ReleaseSingleton(T*& slot, T* self) {
    if (slot == self) slot = nullptr;
}

}  // namespace engine

// Component::GetComponent is defined after GameObject.
#include "engine/core/GameObject.h"
