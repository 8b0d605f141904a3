#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "game/arcade/ObjectPool.h"

// Sends walls in from its position at random heights and random intervals while the run is on.
class FlappyWallSpawner : public engine::Component {
public:
    // Wall templates: each makes one wall.
    std::vector<std::function<engine::GameObject*()>> wallPrefabs;
    int wallToSpawn = -1;
    float timeMin = 0.7f;
    float timeMax = 2.0f;

    int spawnedCount() const { return spawned; }

    void Start() override;

private:
    engine::Routine SpawnRoutine();
    std::unique_ptr<ObjectPool> pool;
    int spawned = 0;
};
