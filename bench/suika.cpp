// The fruit-merge scene with a full box: 60 fruits stepping, and a wave of merges, the cost per frame.
#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "game/arcade/fruit/ColliderInformer.h"
#include "game/arcade/fruit/FruitCombiner.h"
#include "game/arcade/fruit/FruitTemplates.h"
#include "game/arcade/fruit/SuikaGameManager.h"
#include "game/arcade/fruit/ThrowFruitController.h"
#include "game/scenes/SuikaScene.h"

namespace {
constexpr int FRUITS = 60;
constexpr float DT = 1.0f / 60.0f;

// The real scene, its lose zone out of the way so a full box keeps playing.
void LoadScene(engine::Runtime& runtime) {
    engine::Random::InitState(3);
    engine::SceneManager::ClearRegistry();
    engine::SceneManager::Register("Suika", SuikaScene::Build);
    engine::SceneManager::LoadSceneNow(0);
    runtime.Tick(DT);
    SuikaGameManager::Instance->timeUntilLose = 1e9f;
}

// Sixty fruits in rows across the box; `pairs` puts equal sizes side by side so they merge.
void FillBox(bool pairs) {
    engine::GameObject* parent = ThrowFruitController::Instance->parentAfterThrow;
    for (int i = 0; i < FRUITS; ++i) {
        const int column = i % 8, row = i / 8;
        const int index = pairs ? (i / 2) % 4 : (column + row) % 5;
        const engine::Vector3 at{-1.75f + static_cast<float>(column) * 0.5f, -3.0f + static_cast<float>(row) * 0.6f, 0};
        FruitTemplates::MakePhysicsFruit(index, parent, at)->GetComponent<ColliderInformer>()->hasCollided = true;
    }
}

void BM_SuikaFrameFullBox(benchmark::State& state) {
    engine::Runtime runtime;
    LoadScene(runtime);
    FillBox(false);
    // All sixty stay: merging off, so this is the cost of a full box at rest and rolling.
    for (engine::GameObject* f : engine::SceneManager::FindGameObjectsWithTag(FruitTemplates::FRUIT_TAG))
        if (auto* combiner = f->GetComponent<FruitCombiner>()) combiner->SetEnabled(false);
    for (int i = 0; i < 300; ++i) runtime.Tick(DT);
    for (auto _ : state) runtime.Tick(DT);
    state.counters["fruits"] = static_cast<double>(engine::SceneManager::FindGameObjectsWithTag(FruitTemplates::FRUIT_TAG).size());
    engine::SceneManager::UnloadAll();
    engine::SceneManager::ClearRegistry();
}
BENCHMARK(BM_SuikaFrameFullBox)->Unit(benchmark::kMicrosecond);

// Thirty pairs dropped in at once: the frames in which they land, merge and push their neighbours.
void BM_SuikaMergeWave(benchmark::State& state) {
    engine::Runtime runtime;
    LoadScene(runtime);
    for (auto _ : state) {
        state.PauseTiming();
        for (engine::GameObject* f : engine::SceneManager::FindGameObjectsWithTag(FruitTemplates::FRUIT_TAG))
            engine::Destroy(f);
        runtime.Tick(DT);
        ThrowFruitController::Instance->SpawnFruit(0);
        FillBox(true);
        state.ResumeTiming();
        for (int i = 0; i < 60; ++i) runtime.Tick(DT);
    }
    state.counters["frames"] = benchmark::Counter(60.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    engine::SceneManager::UnloadAll();
    engine::SceneManager::ClearRegistry();
}
BENCHMARK(BM_SuikaMergeWave)->Unit(benchmark::kMillisecond);
}  // namespace
