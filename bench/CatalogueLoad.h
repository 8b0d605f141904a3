#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "game/core/AssetsManager.h"

// The catalogue service's ten loads of the shipped pack in a fresh runtime, ticked until done.
// Returns the frames it took (capped at `frameLimit`).
inline int LoadCatalogueInFreshRuntime(int frameLimit, float dt = 1.0f / 60.0f) {
    engine::Runtime runtime;
    engine::SceneManager::ClearRegistry();
    AssetsManager* manager = nullptr;
    engine::SceneManager::Register("Gacha", [&](engine::Scene& s) { manager = s.CreateGameObject("AssetsManager")->AddComponent<AssetsManager>(); });
    engine::SceneManager::LoadSceneNow(0);
    int frames = 0;
    while (!manager->allAssetsLoaded && frames < frameLimit) {
        runtime.Tick(dt);
        ++frames;
    }
    engine::SceneManager::UnloadAll();
    return frames;
}
