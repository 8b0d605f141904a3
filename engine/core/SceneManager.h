#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

enum class LoadSceneMode { Single, Additive };

// The registered scenes and the loaded ones. Loads are applied at the end of the frame; the
// scene-loaded notification comes after every new object woke and before any of them starts.
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    // The build index is the registration order.
    static int Register(std::string name, Builder builder);
    static void ClearRegistry();
    static int sceneCountInBuildSettings();
    static int BuildIndexOf(const std::string& name);

    // False (with an error logged) for a scene that is not registered.
    static bool LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    static bool LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    // Applies a load at once; for start-up and tests outside a frame.
    static void LoadSceneNow(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    static bool HasPendingLoad();

    static Scene* GetActiveScene();
    // New root objects go to the active scene; false for a scene that is not loaded.
    static bool SetActiveScene(Scene* scene);
    static Scene* GetSceneByName(const std::string& name);
    static std::vector<Scene*> LoadedScenes();  // the kept-alive scene first
    static Scene& KeptAlive();

    static Event<Scene&, LoadSceneMode> sceneLoaded;

    template <typename T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
        std::vector<T*> out;
        for (Scene* s : LoadedScenes())
            for (GameObject* root : s->GetRootGameObjects())
                for (T* t : root->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
        return out;
    }
    template <typename T>
    static T* FindObjectOfType(bool includeInactive = false) {
        auto all = FindObjectsOfType<T>(includeInactive);
        return all.empty() ? nullptr : all.front();
    }
    static GameObject* FindWithTag(const std::string& tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);
    static GameObject* Find(const std::string& name);

    // Runtime hooks.
    static void ApplyPending();
    static void UnloadAll();

private:
    static void Apply(int buildIndex, LoadSceneMode mode);
};

// A new root object in the active scene.
GameObject* CreateGameObject(std::string name, GameObject* parent = nullptr);

}  // namespace engine
