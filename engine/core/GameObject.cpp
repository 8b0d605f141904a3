/*
 * Keeps a tree in which each object is owned by its parent's list, or by its scene's root list,
 * and turns changes to that tree into component hooks. Attaching, switching active and reparenting
 * look up the parent chain and end in Activate or Deactivate, whose flags keep the hooks paired.
 * While a scene is building these hold the hooks back, and WakeTree delivers them later. Teardown
 * runs in passes over the whole tree before ownership is released.
 */
#include "engine/core/GameObject.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace engine {

GameObject::GameObject(std::string objectName) : transformPtr(std::make_unique<Transform>(this)) {
    name = std::move(objectName);
}

GameObject::~GameObject() {
    // Freed without the runtime's passes (a direct free): still end what is bound here before anything goes.
    Routines::StopOwnedBy(*Anchor());
    for (auto& c : components) Routines::StopOwnedBy(*c->Anchor());
    // Children first, then components in reverse order of adding.
    children.clear();
    while (!components.empty()) components.pop_back();
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* g = this; g; g = g->parentObject)
        if (!g->active) return false;
    return true;
}

// The back pointer and the list entry come before Activate, so Awake can already reach its object
// and find its sibling components.
void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.gameObject = this;
    components.push_back(std::move(component));
    if (owningScene && owningScene->building) return;  // wakes with its scene
    if (activeInHierarchy() && !IsDestroying()) Activate(c);
}

void GameObject::Activate(Component& c) {
    if (c.IsDestroying()) return;
    if (!c.awokenFlag) {
        // Set before the call, so a hook that leads back here cannot run Awake twice.
        c.awokenFlag = true;
        c.Awake();
    }
    // Awake may have disabled or destroyed the component or switched its object off, so all of it
    // is tested again before OnEnable.
    if (c.enabledFlag && !c.enableCalled && !c.IsDestroying() && !IsDestroying() && activeInHierarchy()) {
        c.enableCalled = true;
        c.OnEnable();
    }
}

void GameObject::Deactivate(Component& c) {
    // OnDisable answers only an earlier OnEnable; coroutines stop either way, since a component
    // that was never enabled may have started some.
    if (c.enableCalled) {
        c.enableCalled = false;
        c.OnDisable();
    }
    c.StopAllCoroutines();
}

void GameObject::PropagateActivation(bool nowActive) {
    // Index loops: a hook may add components or children; those handle their own activation.
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i].get();
        if (nowActive)
            Activate(*c);
        else
            Deactivate(*c);
    }
    for (std::size_t i = 0; i < children.size(); ++i) {
        GameObject* child = children[i].get();
        // A child switched off itself was inactive before and stays so, and its whole subtree with
        // it.
        if (child->active) child->PropagateActivation(nowActive);
    }
}

void GameObject::SetActive(bool value) {
    if (active == value) return;
    const bool was = activeInHierarchy();
    active = value;
    const bool now = activeInHierarchy();
    // Under an inactive parent only the flag changes: both states are false, and the hooks follow
    // when the parent comes on.
    if (was == now || (owningScene && owningScene->building)) return;
    // An object marked for destruction may still be switched off, but is not woken again.
    if (now && IsDestroying()) return;
    PropagateActivation(now);
}

void GameObject::WakeTree() {
    if (!activeInHierarchy()) return;
    PropagateActivation(true);
}

// The list that owns this object. A root must already belong to a scene.
std::vector<std::unique_ptr<GameObject>>& GameObject::SiblingList() const {
    if (parentObject) return parentObject->children;
    assert(owningScene && "a root object without a scene");
    return owningScene->roots;
}

int GameObject::childCountOfParent() const { return static_cast<int>(SiblingList().size()); }

int GameObject::GetSiblingIndex() const {
    auto& list = SiblingList();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return -1;
}

void GameObject::SetSiblingIndex(int index) {
    auto& list = SiblingList();
    const int from = GetSiblingIndex();
    if (from < 0) return;
    // The index is the final position, after removal. In A B C D, moving A to 2 erases it (B C D)
    // and inserts at 2, giving B C A D.
    index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (index == from) return;
    auto self = std::move(list[from]);
    list.erase(list.begin() + from);
    list.insert(list.begin() + index, std::move(self));
}

void GameObject::SetSceneRecursive(Scene* s) {
    owningScene = s;
    for (auto& c : children) c->SetSceneRecursive(s);
}

// Passing the current parent returns early and leaves the sibling order alone.
void GameObject::SetParent(GameObject* newParent) {
    if (newParent == parentObject) return;
    for (GameObject* p = newParent; p; p = p->parentObject)
        assert(p != this && "an object cannot become its own descendant");
    // The old state and the old owning list must be read before parentObject changes, as both are
    // derived from it.
    const bool was = activeInHierarchy();
    auto& from = SiblingList();
    auto it = std::find_if(from.begin(), from.end(), [this](auto& p) { return p.get() == this; });
    assert(it != from.end());
    // Held here between the two lists; erasing the entry without this move would free the object.
    auto self = std::move(*it);
    from.erase(it);
    parentObject = newParent;
    if (newParent) {
        SetSceneRecursive(newParent->owningScene);
        newParent->children.push_back(std::move(self));
    } else {
        owningScene->roots.push_back(std::move(self));
    }
    const bool now = activeInHierarchy();
    if (was != now && !(owningScene && owningScene->building)) PropagateActivation(now);
}

GameObject* GameObject::CreateChild(std::string childName) {
    auto child = std::make_unique<GameObject>(std::move(childName));
    child->parentObject = this;
    child->owningScene = owningScene;
    GameObject* raw = child.get();
    children.push_back(std::move(child));
    return raw;
}

// Looks at direct children only and gives the first match in sibling order, or null.
GameObject* GameObject::FindChild(const std::string& childName) const {
    for (auto& c : children)
        if (c->name == childName) return c.get();
    return nullptr;
}

void GameObject::VisitTree(const std::function<void(const GameObject&)>& visit) const {
    visit(*this);
    // The cast picks the const overload; without it the call would be ambiguous, because the
    // callback also converts to the other overload's type. The callback must not alter a child
    // list being walked.
    for (auto& c : children) static_cast<const GameObject&>(*c).VisitTree(visit);
}

void GameObject::VisitTree(const std::function<void(GameObject&)>& visit) {
    visit(*this);
    for (auto& c : children) c->VisitTree(visit);
}

// Hands ownership to the caller, or null if the list does not hold this object. The parent and
// scene pointers keep their values.
std::unique_ptr<GameObject> GameObject::DetachOwned() {
    auto& list = SiblingList();
    auto it = std::find_if(list.begin(), list.end(), [this](auto& p) { return p.get() == this; });
    if (it == list.end()) return nullptr;
    auto self = std::move(*it);
    list.erase(it);
    return self;
}

std::unique_ptr<Component> GameObject::DetachComponent(Component* c) {
    auto it = std::find_if(components.begin(), components.end(), [c](auto& p) { return p.get() == c; });
    if (it == components.end()) return nullptr;
    auto owned = std::move(*it);
    components.erase(it);
    return owned;
}

// From here on handles to anything in the tree read as null and GetComponent skips the marked
// components.
void GameObject::MarkTreeDestroying() {
    MarkDestroying();
    for (auto& c : components) c->MarkDestroying();
    for (auto& child : children) child->MarkTreeDestroying();
}

void GameObject::StopTreeRoutines() {
    VisitTree([](GameObject& g) {
        Routines::StopOwnedBy(*g.Anchor());
        for (auto& c : g.components) Routines::StopOwnedBy(*c->Anchor());
    });
}

void GameObject::RunDestroyCallbacks() {
    for (std::size_t i = 0; i < components.size(); ++i) Deactivate(*components[i]);
    // A second loop, so the components present are disabled before the first OnDestroy runs. Those
    // that never woke get no OnDestroy.
    for (std::size_t i = 0; i < components.size(); ++i)
        if (components[i]->awokenFlag) components[i]->OnDestroy();
    for (std::size_t i = 0; i < children.size(); ++i) children[i]->RunDestroyCallbacks();
}

}  // namespace engine
