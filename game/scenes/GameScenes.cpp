/*
 * Fills the scene manager's registry with pairs of a scene name and the function that builds that
 * scene. The registry is cleared first, so a repeated call starts from an empty list, and the
 * audio hooks are connected before the first scene is registered.
 */
#include "game/scenes/GameScenes.h"

#include "engine/core/SceneManager.h"
#include "game/scenes/FlappyScene.h"
#include "game/scenes/GachaScene.h"
#include "game/scenes/PacmanScene.h"
#include "game/scenes/SuikaScene.h"

namespace {
void BuildBalatro(engine::Scene& scene) { scene.CreateGameObject("Main Camera"); }
}  // namespace

void RegisterGameScenes() {
    engine::SceneManager::ClearRegistry();
    GachaScene::ConnectAudioHooks();
    engine::SceneManager::Register(SCENE_GACHA, GachaScene::Build);
    engine::SceneManager::Register(SCENE_SUIKA, SuikaScene::Build);
    engine::SceneManager::Register(SCENE_PACMAN, PacmanScene::Build);
    engine::SceneManager::Register(SCENE_BALATRO, BuildBalatro);
    // No menu leads here; the flappy game is loaded by its name.
    engine::SceneManager::Register(SCENE_FLAPPY, FlappyScene::Build);
}
