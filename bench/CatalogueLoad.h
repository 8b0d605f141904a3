#pragma once
#include <chrono>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "game/core/AssetsManager.h"

// Whether the catalogue service holds the whole shipped pack: every load done, none failed, the lists full.
inline bool CatalogueFullyLoaded(const AssetsManager* manager) {
    return manager && manager->allAssetsLoaded && !manager->loadFailed && !manager->characters.empty() && !manager->banners.empty() &&
           !manager->allClothes.empty() && !manager->lightcones.empty() && !manager->minigameDatas.empty();
}

// The catalogue service's ten loads of the shipped pack in a fresh runtime, ticked until done.
// Returns the frames it took (capped at `frameLimit`); -1 when the pack did not load whole. `doneAt`, when
// given, gets the moment the loads were done, before the runtime is taken down.
inline int LoadCatalogueInFreshRuntime(int frameLimit, float dt = 1.0f / 60.0f, std::chrono::steady_clock::time_point* doneAt = nullptr) {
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
    if (doneAt) *doneAt = std::chrono::steady_clock::now();
    const bool whole = CatalogueFullyLoaded(manager);
    engine::SceneManager::UnloadAll();
    return whole ? frames : -1;
}
