/*
 * Keeps the registry of scene builders and the scenes made from them, and swaps scenes at a fixed
 * point of the frame. LoadScene only checks and records a request; ApplyPending, which the frame
 * loop calls after the deferred destroys, passes it to Apply. Apply takes the old scenes down when
 * the mode is Single, runs the builder, wakes the roots and raises sceneLoaded. All of it shares
 * the one State behind S(), including the kept-alive scene that outlasts Single loads.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Log.h"
#include "engine/core/Routine.h"

namespace engine {
namespace {
struct Registered {
    std::string name;
    SceneManager::Builder builder;
};
struct PendingLoad {
    int index;
    LoadSceneMode mode;
};
// keptAlive is not part of loaded, so a Single load leaves it alone and neither GetSceneByName nor
// SetActiveScene finds it. active borrows from loaded and has to be cleared before those scenes
// are freed.
struct State {
    std::vector<Registered> registry;
    std::vector<std::unique_ptr<Scene>> loaded;
    std::unique_ptr<Scene> keptAlive = std::make_unique<Scene>("DontDestroyOnLoad", -1);
    Scene* active = nullptr;
    std::optional<PendingLoad> pending;
};
State& S() {
    static State state;
    return state;
}
}  // namespace

Event<Scene&, LoadSceneMode> SceneManager::sceneLoaded;

// The index is the position in the registry, so the order of registration sets the build indices:
// the first scene gets 0, the second 1.
int SceneManager::Register(std::string name, Builder builder) {
    S().registry.push_back({std::move(name), std::move(builder)});
    return static_cast<int>(S().registry.size()) - 1;
}

void SceneManager::ClearRegistry() { S().registry.clear(); }

int SceneManager::sceneCountInBuildSettings() { return static_cast<int>(S().registry.size()); }

int SceneManager::BuildIndexOf(const std::string& name) {
    auto& r = S().registry;
    for (std::size_t i = 0; i < r.size(); ++i)
        if (r[i].name == name) return static_cast<int>(i);
    return -1;
}

bool SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
    const int index = BuildIndexOf(name);
    if (index < 0) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it has not been added to the build settings");
        return false;
    }
    return LoadScene(index, mode);
}

bool SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
    if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) {
        Log::Error("Cannot load scene: Invalid scene index " + std::to_string(buildIndex));
        return false;
    }
    // There is one slot, so the last request wins: asking for scene 1 and then 2 in the same frame
    // loads only 2, even if both were additive.
    S().pending = PendingLoad{buildIndex, mode};
    return true;
}

bool SceneManager::HasPendingLoad() { return S().pending.has_value(); }

// Drops a waiting request and loads right away without LoadScene's range check, so the index must
// be a registered one.
void SceneManager::LoadSceneNow(int buildIndex, LoadSceneMode mode) {
    S().pending.reset();
    Apply(buildIndex, mode);
}

void SceneManager::ApplyPending() {
    if (!S().pending) return;
    const auto load = *S().pending;
    // Emptied before Apply, so a LoadScene called from a builder or a sceneLoaded listener is kept
    // for the next call instead of being wiped.
    S().pending.reset();
    Apply(load.index, load.mode);
}

namespace {
// The scenes go together: all are marked, all hear their callbacks, then every routine bound to any of their
// objects ends (with `everyRoutine`, every routine at all), and only then may the caller free them.
void TakeDown(const std::vector<Scene*>& scenes, bool everyRoutine) {
    for (Scene* scene : scenes)
        for (GameObject* root : scene->GetRootGameObjects()) root->MarkTreeDestroying();
    for (Scene* scene : scenes)
        for (GameObject* root : scene->GetRootGameObjects()) root->RunDestroyCallbacks();
    // Without this, tasks that have no owner and routines bound to kept-alive objects run on
    // across the load.
    if (everyRoutine) Routines::StopAll();
    for (Scene* scene : scenes)
        for (GameObject* root : scene->GetRootGameObjects()) root->StopTreeRoutines();
}
std::vector<Scene*> Raw(const std::vector<std::unique_ptr<Scene>>& scenes) {
    std::vector<Scene*> out;
    for (auto& s : scenes) out.push_back(s.get());
    return out;
}
}  // namespace

void SceneManager::Apply(int buildIndex, LoadSceneMode mode) {
    auto& s = S();
    if (mode == LoadSceneMode::Single) {
        // While the old scenes come down there is no active scene, so a parentless object created
        // by a destroy callback goes to the kept-alive scene. The old scenes stay in memory
        // through `old` until their routines have ended.
        s.active = nullptr;
        auto old = std::move(s.loaded);
        s.loaded.clear();
        TakeDown(Raw(old), false);
        old.clear();
    }
    // Refers into the registry vector, so a builder must not register scenes while it runs.
    const auto& reg = s.registry.at(buildIndex);
    auto scene = std::make_unique<Scene>(reg.name, buildIndex);
    Scene* raw = scene.get();
    s.loaded.push_back(std::move(scene));
    // An additive load leaves the current scene active, so its builder has to create roots through
    // the scene it is given; CreateGameObject without a parent would put them in the active one.
    if (mode == LoadSceneMode::Single || !s.active) s.active = raw;
    raw->building = true;
    reg.builder(*raw);
    raw->building = false;
    // Roots can be moved to the kept-alive scene while waking, so walk a copy.
    for (GameObject* root : raw->GetRootGameObjects()) root->WakeTree();
    // Listeners find the roots already woken, but in a load made by Tick the components' Start
    // comes only with the next frame.
    sceneLoaded.Invoke(*raw, mode);
}

Scene* SceneManager::GetActiveScene() { return S().active; }

// Null, the kept-alive scene or an unloaded one gives false and leaves the active scene as it was.
bool SceneManager::SetActiveScene(Scene* scene) {
    for (auto& s : S().loaded)
        if (s.get() == scene) {
            S().active = scene;
            return true;
        }
    return false;
}

Scene* SceneManager::GetSceneByName(const std::string& name) {
    for (auto& s : S().loaded)
        if (s->name == name) return s.get();
    return nullptr;
}

std::vector<Scene*> SceneManager::LoadedScenes() {
    std::vector<Scene*> out{S().keptAlive.get()};
    for (auto& s : S().loaded) out.push_back(s.get());
    return out;
}

Scene& SceneManager::KeptAlive() { return *S().keptAlive; }

void SceneManager::UnloadAll() {
    auto& s = S();
    s.pending.reset();
    s.active = nullptr;
    auto old = std::move(s.loaded);
    s.loaded.clear();
    // Nothing is left after this, so nothing a task could still reach either: every task ends here.
    auto scenes = Raw(old);
    scenes.push_back(s.keptAlive.get());
    TakeDown(scenes, true);
    old.clear();
    s.keptAlive = std::make_unique<Scene>("DontDestroyOnLoad", -1);
}

GameObject* SceneManager::Find(const std::string& name) {
    for (Scene* s : LoadedScenes())
        for (GameObject* root : s->GetRootGameObjects()) {
            GameObject* found = nullptr;
            root->VisitTree([&](GameObject& g) {
                // The visit goes on after a match, so the !found test keeps the first one.
                if (!found && g.name == name && g.activeInHierarchy() && !g.IsDestroying()) found = &g;
            });
            if (found) return found;
        }
    return nullptr;
}

std::vector<GameObject*> SceneManager::FindGameObjectsWithTag(const std::string& tag) {
    std::vector<GameObject*> out;
    for (Scene* s : LoadedScenes())
        for (GameObject* root : s->GetRootGameObjects())
            root->VisitTree([&](GameObject& g) {
                if (g.tag == tag && g.activeInHierarchy() && !g.IsDestroying()) out.push_back(&g);
            });
    return out;
}

GameObject* SceneManager::FindWithTag(const std::string& tag) {
    auto all = FindGameObjectsWithTag(tag);
    return all.empty() ? nullptr : all.front();
}

void DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    if (object->parent()) {
        Log::Warning("DontDestroyOnLoad only works for root GameObjects or components on root GameObjects.");
        return;
    }
    Scene* from = object->scene();
    Scene& to = SceneManager::KeptAlive();
    if (from == &to) return;
    auto& roots = from->roots;
    auto it = std::find_if(roots.begin(), roots.end(), [object](auto& p) { return p.get() == object; });
    if (it == roots.end()) return;
    // Ownership is taken out first; erasing the entry while it still held the object would destroy
    // it.
    auto self = std::move(*it);
    roots.erase(it);
    object->SetSceneRecursive(&to);
    to.roots.push_back(std::move(self));
}

GameObject* CreateGameObject(std::string name, GameObject* parent) {
    if (parent) return parent->CreateChild(std::move(name));
    Scene* scene = SceneManager::GetActiveScene();
    // Reached before the first load and while a Single load takes the old scenes down.
    if (!scene) scene = &SceneManager::KeptAlive();
    return scene->CreateGameObject(std::move(name));
}

}  // namespace engine
