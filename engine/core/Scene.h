/*
 * Holds a scene's root objects by unique_ptr, so dropping the scene destroys them. SceneManager
 * builds and unloads scenes through the friend access, and the free DontDestroyOnLoad moves a
 * root's ownership from one scene's list to another's.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;
void DontDestroyOnLoad(GameObject* object);

// A loaded scene: a name, a build index and its root objects.
class Scene {
public:
    Scene(std::string sceneName, int index) : name(std::move(sceneName)), buildIndex(index) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    std::string name;
    int buildIndex;

    GameObject* CreateGameObject(std::string objectName);
    std::vector<GameObject*> GetRootGameObjects() const;
    bool isBuilding() const { return building; }

private:
    friend class GameObject;
void DontDestroyOnLoad(GameObject* object);
    friend class SceneManager;
    friend void DontDestroyOnLoad(GameObject* object);
    // True while SceneManager::Apply runs the builder, and false again before the new roots wake.
    bool building = false;
    std::vector<std::unique_ptr<GameObject>> roots;
};

}  // namespace engine
