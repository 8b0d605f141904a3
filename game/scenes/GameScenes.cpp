#include "game/scenes/GameScenes.h"

#include "engine/core/SceneManager.h"
#include "game/scenes/GachaScene.h"
#include "game/scenes/PacmanScene.h"

namespace {
void BuildSuika(engine::Scene& scene) { scene.CreateGameObject("Main Camera"); }
void BuildBalatro(engine::Scene& scene) { scene.CreateGameObject("Main Camera"); }
}  // namespace

void RegisterGameScenes() {
    engine::SceneManager::ClearRegistry();
    GachaScene::ConnectAudioHooks();
    engine::SceneManager::Register(SCENE_GACHA, GachaScene::Build);
    engine::SceneManager::Register(SCENE_SUIKA, BuildSuika);
    engine::SceneManager::Register(SCENE_PACMAN, PacmanScene::Build);
    engine::SceneManager::Register(SCENE_BALATRO, BuildBalatro);
}
