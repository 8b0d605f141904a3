#include <benchmark/benchmark.h>

#include <cstdlib>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/CanvasGroup.h"
#include "bench/CatalogueLoad.h"
#include "game/core/AssetsManager.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/LoadingScene.h"
#include "game/warp/ui/BannerHandler.h"
#include "game/warp/ui/BannerListView.h"

namespace {
constexpr float DT = 1.0f / 60.0f;
constexpr int FRAME_LIMIT = 20000;

// Headless, as the tests run: dummy drivers, the software renderer, a silent device, a scratch data folder.
void Headless() {
    static bool ready = false;
    if (ready) return;
    engine::Log::SetStderr(false);
    char pattern[] = "/tmp/zippy-bench-XXXXXX";
    if (const char* dir = mkdtemp(pattern)) engine::Files::SetDataPath(dir);
    engine::Platform::Init({.headless = true});
    ready = true;
}

bool BannerPageInteractive() {
    auto* list = engine::SceneManager::FindObjectOfType<BannerListView>();
    LoadingScene* overlay = LoadingScene::instance.Get();
    BannerHandler* page = BannerHandler::Instance;
    return list && list->cellCount() > 0 && overlay && overlay->BannerCanvas->activeInHierarchy() && page && page->bannerCanvasGroup &&
           page->bannerCanvasGroup->interactable;
}

// From an empty runtime to the banner page taking taps: the main scene built, the shipped pack loaded,
// the intro played, every frame drawn.
void BM_StartToBannerPageInteractive(benchmark::State& state) {
    Headless();
    int frames = 0;
    for (auto _ : state) {
        engine::Runtime runtime;
        engine::AudioEngine::Current().UseBackend(std::make_unique<engine::NullAudioBackend>());
        RegisterGameScenes();
        engine::SceneManager::LoadSceneNow(0);
        frames = 0;
        while (!BannerPageInteractive() && frames < FRAME_LIMIT) {
            runtime.Tick(DT);
            ++frames;
        }
        engine::SceneManager::UnloadAll();
    }
    state.counters["frames"] = frames;
}
BENCHMARK(BM_StartToBannerPageInteractive)->Unit(benchmark::kMillisecond);

// From an empty runtime to the moment the intro may start: the main scene built and drawn every frame
// until the catalogue reports every load done.
void BM_StartToCatalogueLoaded(benchmark::State& state) {
    Headless();
    int frames = 0;
    for (auto _ : state) {
        engine::Runtime runtime;
        engine::AudioEngine::Current().UseBackend(std::make_unique<engine::NullAudioBackend>());
        RegisterGameScenes();
        engine::SceneManager::LoadSceneNow(0);
        frames = 0;
        while (!(AssetsManager::Instance && AssetsManager::Instance->allAssetsLoaded) && frames < FRAME_LIMIT) {
            runtime.Tick(DT);
            ++frames;
        }
        if (frames >= FRAME_LIMIT) state.SkipWithError("the catalogue never finished loading");
        engine::SceneManager::UnloadAll();
    }
    state.counters["frames"] = frames;
}
BENCHMARK(BM_StartToCatalogueLoaded)->Unit(benchmark::kMillisecond);

// The catalogue's ten loads of the same pack on their own: the part of start-up the overlay waits for.
void BM_CatalogueLoadAlone(benchmark::State& state) {
    Headless();
    int frames = 0;
    for (auto _ : state) frames = LoadCatalogueInFreshRuntime(FRAME_LIMIT, DT);
    state.counters["frames"] = frames;
}
BENCHMARK(BM_CatalogueLoadAlone)->Unit(benchmark::kMillisecond);
}  // namespace
