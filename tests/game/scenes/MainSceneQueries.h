#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "game/core/DataPersistenceManager.h"
#include "game/core/GameData.h"
#include "game/core/MoneyManager.h"

// What the main-scene tests look at: an object up on screen, the live save record, the balances.
namespace mainscene {
inline bool Shown(const std::string& name) {
    engine::GameObject* go = engine::SceneManager::Find(name);
    return go && go->activeInHierarchy();
}
inline GameData& Record() { return *supabase::QuillFramework::Scripts::SaveLoadSystem::DataPersistenceManager::instance->gameData; }
inline MoneyManager& Money() { return *MoneyManager::Instance; }
}  // namespace mainscene
