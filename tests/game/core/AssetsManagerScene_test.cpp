/*
 * Runs LoadGameScene as a coroutine over two registered scenes and checks that the new scene
 * becomes active while the first stays loaded.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "game/core/AssetsManager.h"
#include "tests/support/LogCapture.h"

using namespace engine;

TEST(AssetsManagerScenes, GameSceneLoadsBesideTheMainSceneAndBecomesTheActiveOne) {
    Runtime runtime;
    // The registry is static, so it is cleared here and again at the end to keep tests apart.
    SceneManager::ClearRegistry();
    SceneManager::Register("Gacha", [](Scene& s) { s.CreateGameObject("host"); });
    SceneManager::Register("Suika", [](Scene& s) { s.CreateGameObject("fruit box"); });
    SceneManager::LoadSceneNow(0);
    testsupport::LogCapture logs;
    AssetsManager manager;
    // The manager sits on the stack outside any scene, so a component in the main scene has to run
    // its coroutine.
    auto* host = SceneManager::GetActiveScene()->GetRootGameObjects()[0]->AddComponent<Component>();
    auto loading = host->StartCoroutine(manager.LoadGameScene("Suika"));
    for (int i = 0; i < 3 && loading.Running(); ++i) runtime.Tick(1.0f / 60);
    EXPECT_FALSE(loading.Running());
    EXPECT_TRUE(logs.Contains("Main scene loaded successfully!"));
    ASSERT_NE(SceneManager::GetSceneByName("Gacha"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene()->name, "Suika");
    EXPECT_FALSE(SceneManager::SetActiveScene(&SceneManager::KeptAlive()));
    SceneManager::ClearRegistry();
}
