#include "game/scenes/GameScenes.h"

#include "engine/core/SceneManager.h"
#include "game/core/DataPersistenceManager.h"

using supabase::QuillFramework::Scripts::SaveLoadSystem::DataPersistenceManager;

namespace {
void BuildGacha(engine::Scene& scene) {
    scene.CreateGameObject("Main Camera");
    // The long-lived managers; on a reload their second copies destroy themselves.
    scene.CreateGameObject("DataPersistenceManager")->AddComponent<DataPersistenceManager>()->saveFileName = SAVE_FILE_NAME;
}
void BuildSuika(engine::Scene& scene) { scene.CreateGameObject("Main Camera"); }
void BuildPacman(engine::Scene& scene) { scene.CreateGameObject("Main Camera"); }
void BuildBalatro(engine::Scene& scene) { scene.CreateGameObject("Main Camera"); }
}  // namespace

void RegisterGameScenes() {
    engine::SceneManager::ClearRegistry();
    engine::SceneManager::Register(SCENE_GACHA, BuildGacha);
    engine::SceneManager::Register(SCENE_SUIKA, BuildSuika);
    engine::SceneManager::Register(SCENE_PACMAN, BuildPacman);
    engine::SceneManager::Register(SCENE_BALATRO, BuildBalatro);
}
