#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Text.h"
#include "game/core/DataPersistenceManager.h"
#include "game/core/GameData.h"
#include "game/core/MoneyManager.h"

// What the main-scene tests look at: an object up on screen, the live save record, the balances.
namespace mainscene {
inline bool Shown(const std::string& name) {
    engine::GameObject* go = engine::SceneManager::Find(name);
    return go && go->activeInHierarchy();
}
// The text of the named object's label; "<none>" when there is no such label.
inline std::string TextOf(const std::string& name) {
    engine::GameObject* go = engine::SceneManager::Find(name);
    auto* text = go ? go->GetComponent<engine::Text>() : nullptr;
    return text ? text->text : "<none>";
}
inline GameData& Record() { return *supabase::QuillFramework::Scripts::SaveLoadSystem::DataPersistenceManager::instance->gameData; }
inline MoneyManager& Money() { return *MoneyManager::Instance; }
}  // namespace mainscene
