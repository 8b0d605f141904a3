#pragma once
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

// A scene object: owns its components and its children, in sibling order.
class GameObject : public Object {
public:
    explicit GameObject(std::string objectName = "GameObject");
    ~GameObject() override;

    std::string tag = "Untagged";
    int layer = 0;

    Transform* transform() const { return transformPtr.get(); }
    // Swaps in a transform of another kind (a rect transform for UI), keeping the placement values.
    template <typename T>
    T* UseTransform() {
        auto t = std::make_unique<T>(this);
        t->localPosition = transformPtr->localPosition;
        t->localEulerAngles = transformPtr->localEulerAngles;
        t->localScale = transformPtr->localScale;
        T* raw = t.get();
        transformPtr = std::move(t);
        return raw;
    }

    bool activeSelf() const { return active; }
    bool activeInHierarchy() const;
    void SetActive(bool value);

    GameObject* parent() const { return parentObject; }
    Scene* scene() const { return owningScene; }
    // Moves this object under `newParent` (null: a root of its scene), last in sibling order.
    void SetParent(GameObject* newParent);
    int childCount() const { return static_cast<int>(children.size()); }
    GameObject* GetChild(int index) const { return children.at(index).get(); }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling() { SetSiblingIndex(childCountOfParent() - 1); }
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    // Creates a child object (active, with a plain transform).
    GameObject* CreateChild(std::string childName);
    GameObject* FindChild(const std::string& childName) const;

    template <typename T, typename... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    template <typename T>
    T* GetComponent() const {
        for (auto& c : components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroying()) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroying()) out.push_back(t);
        return out;
    }
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        VisitTree([&](const GameObject& go) {
            if (found || (!includeInactive && !go.activeInHierarchy())) return;
            found = go.GetComponent<T>();
        });
        return found;
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        VisitTree([&](const GameObject& go) {
            if (!includeInactive && !go.activeInHierarchy()) return;
            for (T* t : go.GetComponents<T>()) out.push_back(t);
        });
        return out;
    }
    template <typename T>
    T* GetComponentInParent() const {
        for (const GameObject* go = this; go; go = go->parentObject)
            if (T* t = go->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

    // Depth first, this object first.
    void VisitTree(const std::function<void(const GameObject&)>& visit) const;
    void VisitTree(const std::function<void(GameObject&)>& visit);

    // Objects of a scene being built wake together once the scene is complete.
    void WakeTree();

    // Runtime internals: destruction happens in three passes (mark, callbacks, then the routines and tasks
    // bound to anything in the tree are ended) before memory goes.
    void MarkTreeDestroying();
    void RunDestroyCallbacks();
    void StopTreeRoutines();
    void SetSceneRecursive(Scene* s);
    // Removes and returns the child (or component) so its owner can free it at the end of the frame.
    std::unique_ptr<GameObject> DetachOwned();
    std::unique_ptr<Component> DetachComponent(Component* c);

private:
    friend class Scene;
    friend class SceneManager;
    friend class Runtime;
    void Attach(std::unique_ptr<Component> component);
    void Activate(Component& c);
    void Deactivate(Component& c);
    void PropagateActivation(bool nowActive);
    int childCountOfParent() const;
    std::vector<std::unique_ptr<GameObject>>& SiblingList() const;

    bool active = true;
    GameObject* parentObject = nullptr;
    Scene* owningScene = nullptr;
    std::unique_ptr<Transform> transformPtr;
    std::vector<std::unique_ptr<Component>> components;
    std::vector<std::unique_ptr<GameObject>> children;
};

template <typename T>
T* Component::GetComponent() const {
    return gameObject ? gameObject->GetComponent<T>() : nullptr;
}

}  // namespace engine
