/*
 * Feeds walls into the run from one coroutine started in Start. The template is drawn once, before
 * the loop, and the pool is built on it, so this spawner sends the same kind of wall throughout.
 */
#include "game/arcade/flappy/FlappyWallSpawner.h"

#include "engine/core/Random.h"
#include "game/arcade/flappy/FlappyGameManager.h"

void FlappyWallSpawner::Start() { StartCoroutine(SpawnRoutine()); }

engine::Routine FlappyWallSpawner::SpawnRoutine() {
    if (wallPrefabs.empty()) co_return;
    wallToSpawn = engine::Random::Range(0, static_cast<int>(wallPrefabs.size()));
    pool = std::make_unique<ObjectPool>(wallPrefabs[static_cast<std::size_t>(wallToSpawn)]);
    while (true) {
        FlappyGameManager* manager = FlappyGameManager::Instance;
        if (manager && manager->GameState == FlappyGameState::Playing) {
            engine::Vector3 at = transform()->position();
            at.y += engine::Random::Range(-0.4f, 1.1f);
            engine::GameObject* wall = pool->Get(at);
            ++spawned;
            // At the default wall speed of 2.2, ten seconds of play carry a wall 22 units before
            // the pool takes it back.
            pool->ReturnAfter(wall, 10);
            co_await engine::WaitForSeconds(engine::Random::Range(timeMin, timeMax));
        }
        // Gives up the frame in every state; without it the loop would never yield while the run
        // is not on.
        co_await engine::NextFrame();
    }
}
