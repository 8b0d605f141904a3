/*
 * Creates root objects owned by the scene through unique_ptr and hands out raw pointers that do
 * not carry ownership.
 */
#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"

namespace engine {

// Defined here because destroying `roots` needs the complete GameObject type, which the header
// only forward-declares.
Scene::~Scene() = default;

GameObject* Scene::CreateGameObject(std::string objectName) {
    auto go = std::make_unique<GameObject>(std::move(objectName));
    go->owningScene = this;
    GameObject* raw = go.get();
    roots.push_back(std::move(go));
    return raw;
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    out.reserve(roots.size());
    for (auto& r : roots) out.push_back(r.get());
    return out;
}

}  // namespace engine
