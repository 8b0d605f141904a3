/*
 * Runs a scene change as one chain: LoadScene checks the target, BeginChange fades the cover in,
 * the finish step saves and loads, and the sceneLoaded event fades the cover out. `changing` is
 * set for the span from BeginChange to that event and turns further requests away. Only the
 * instance that holds the singleton subscribes to the event.
 */
#include "game/core/SceneLoader.h"

#include "engine/anim/Tween.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "game/core/DataPersistenceManager.h"

using supabase::QuillFramework::Scripts::SaveLoadSystem::DataPersistenceManager;

SceneLoader* SceneLoader::Instance = nullptr;

void SceneLoader::Awake() {
    if (!engine::ClaimSingleton(Instance, this)) return;
    engine::DontDestroyOnLoad(gameObject);
    if (!blackCover) blackCover = gameObject->GetComponentInChildren<engine::Image>(true);
}

void SceneLoader::Start() {
    if (Instance != this) return;
    // The run's first scene load came before this, so the cover does not fade for it.
    sceneLoadedSubscription = engine::Subscription(engine::SceneManager::sceneLoaded,
                                                   [this](engine::Scene&, engine::LoadSceneMode) { OnSceneLoaded(); });
}

void SceneLoader::OnDestroy() {
    // The callback captures `this`, so the subscription must not outlive the object.
    sceneLoadedSubscription.Reset();
    engine::ReleaseSingleton(Instance, this);
}

void SceneLoader::LoadScene(const std::string& sceneName) {
    const int index = engine::SceneManager::BuildIndexOf(sceneName);
    if (index < 0) {
        engine::Log::Error("Cannot load scene \"" + sceneName + "\": it is not registered");
        return;
    }
    BeginChange("\"" + sceneName + "\"", index);
}

void SceneLoader::LoadScene(int sceneIndex) {
    if (sceneIndex < 0 || sceneIndex >= engine::SceneManager::sceneCountInBuildSettings()) {
        engine::Log::Error("Cannot load scene " + std::to_string(sceneIndex) + ": no scene has that index");
        return;
    }
    BeginChange(std::to_string(sceneIndex), sceneIndex);
}

void SceneLoader::BeginChange(const std::string& what, int buildIndex) {
    if (changing) {
        engine::Log::Warning("A scene change is already under way; the load of scene " + what + " is ignored");
        return;
    }
    changing = true;
    // Captures the index by value because, with a cover, it runs from the tween's completion,
    // after BeginChange has returned.
    auto finish = [buildIndex] {
        if (DataPersistenceManager::instance) DataPersistenceManager::instance->SaveToLocal();
        engine::SceneManager::LoadScene(buildIndex);
    };
    if (!blackCover) {
        finish();
        return;
    }
    blackCover->gameObject->SetActive(true);
    blackCover->raycastTarget = true;
    // A fade-out from the previous change may still be running, and two tweens would then write
    // the same alpha.
    engine::Tweens::Kill(blackCover);
    engine::Image* cover = blackCover;
    engine::Tweens::To<float>([cover] { return cover->color.a; }, [cover](float a) { cover->color.a = a; }, 1, FADE_DURATION, cover)
        ->OnComplete(finish);
}

void SceneLoader::OnSceneLoaded() {
    // Cleared before the cover check, so changes without a cover are released too. A new change
    // may therefore start during the fade-out.
    changing = false;
    if (!blackCover) return;
    blackCover->raycastTarget = false;
    FadeCover(0);
}

void SceneLoader::FadeCover(float to) {
    engine::Image* cover = blackCover;
    engine::Tweens::Kill(cover);
    engine::Tweens::To<float>([cover] { return cover->color.a; }, [cover](float a) { cover->color.a = a; }, to, FADE_DURATION, cover);
}
