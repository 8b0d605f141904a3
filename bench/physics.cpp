// The fruit-merge load: 200 circles in a box, the cost of one frame's physics step.
#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

using namespace engine;

namespace {
// Gets a collider but no Rigidbody2D, unlike the circles.
void Wall(Vector2 at, Vector2 size) {
    auto* go = CreateGameObject("wall");
    go->transform()->localPosition = at;
    go->AddComponent<BoxCollider2D>()->SetSize(size);
}

void BM_PhysicsStep200Circles(benchmark::State& state) {
    Runtime runtime;
    SceneManager::ClearRegistry();
    // The registry was just cleared, so this empty scene is the one at index 0.
    SceneManager::Register("Suika", [](Scene&) {});
    SceneManager::LoadSceneNow(0);
    Wall({0, -5}, {8, 0.5f});
    Wall({-4, 0}, {0.5f, 10});
    Wall({4, 0}, {0.5f, 10});
    for (int i = 0; i < 200; ++i) {
        auto* go = CreateGameObject("fruit");
        // Rows of 16, the thirteenth holding 8. Circle 37 sits in column 5 of row 2, at (-1.2,
        // -3.1), with radius 0.20.
        go->transform()->localPosition = {-3.2f + (i % 16) * 0.4f, -4.0f + (i / 16) * 0.45f};
        go->AddComponent<Rigidbody2D>();
        go->AddComponent<CircleCollider2D>()->SetRadius(0.19f + (i % 5) * 0.005f);
    }
    // Five simulated seconds, run before timing starts so the first fall is not measured.
    for (int i = 0; i < 300; ++i) runtime.Tick(1.0f / 60.0f);  // settle
    auto& world = PhysicsWorld::Get();
    // Steps the world directly, leaving out the rest of a runtime frame; each step continues from
    // the last one's state.
    for (auto _ : state) world.Step(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations());
    SceneManager::ClearRegistry();
}
BENCHMARK(BM_PhysicsStep200Circles)->Unit(benchmark::kMicrosecond);
}  // namespace
