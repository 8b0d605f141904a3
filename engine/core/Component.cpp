/*
 * Keeps a component's enable state, coroutines and removal in step with the object it sits on. The
 * enable flag and the record of which hook ran last are held apart, started coroutines are
 * remembered so they can be stopped together, and the Destroy overloads only queue work on the
 * running Runtime.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

Component::~Component() {
    // Only reached first by a direct free; the runtime ends these before the component's own members go.
    // Its coroutines are bound to its anchor too, so this ends them as well.
    Routines::StopOwnedBy(*Anchor());
}

Transform* Component::transform() const { return gameObject ? gameObject->transform() : nullptr; }

bool Component::isActiveAndEnabled() const {
    return enabledFlag && gameObject && gameObject->activeInHierarchy() && !IsDestroying();
}

void Component::SetEnabled(bool value) {
    if (enabledFlag == value) return;
    enabledFlag = value;
    // Before Awake, or on an inactive object, only the flag changes and neither hook runs here.
    if (!gameObject || !gameObject->activeInHierarchy() || !awokenFlag) return;
    // enableCalled keeps the hooks paired, and it changes before the hook so that a nested
    // SetEnabled sees the new state.
    if (value && !enableCalled && !IsDestroying()) {
        enableCalled = true;
        OnEnable();
    } else if (!value && enableCalled) {
        enableCalled = false;
        OnDisable();
    }
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    if (!gameObject || !gameObject->activeInHierarchy() || IsDestroying()) {
        Log::Error("Coroutine couldn't be started because the game object '" + (gameObject ? gameObject->name : std::string()) +
                   "' is inactive!");
        return {};
    }
    // Finished handles are pruned at each start, which keeps the list from growing with every
    // coroutine ever run.
    std::erase_if(routines, [](const RoutineHandle& h) { return !h.Running(); });
    auto handle = Routines::Start(std::move(routine), Anchor());
    if (handle.Running()) routines.push_back(handle);
    return handle;
}

void Component::StopCoroutine(const RoutineHandle& handle) { Routines::Stop(handle); }

void Component::StopAllCoroutines() {
    // Moved out first, so the loop never walks a list that a stopping routine could change.
    auto all = std::move(routines);
    routines.clear();
    for (auto& r : all) Routines::Stop(r);
}

void Destroy(GameObject* object) {
    if (!object || object->IsDestroying()) return;
    if (auto* rt = Runtime::Instance()) rt->QueueDestroy(object);
}

void Destroy(GameObject* object, float seconds) {
    if (!object || object->IsDestroying()) return;
    if (auto* rt = Runtime::Instance()) rt->QueueDestroy(object, seconds);
}

void Destroy(Component* component) {
    if (!component || component->IsDestroying()) return;
    if (auto* rt = Runtime::Instance()) rt->QueueDestroy(component);
}

}  // namespace engine
