#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/CanvasGroup.h"
#include "bench/CatalogueLoad.h"
#include "bench/JobOverFloor.h"
#include "game/core/AssetsManager.h"
#include "game/scenes/GameScenes.h"
#include "game/warp/ui/LoadingScene.h"
#include "game/warp/ui/BannerHandler.h"
#include "game/warp/ui/BannerListView.h"

namespace {
constexpr float DT = 1.0f / 60.0f;
constexpr int FRAME_LIMIT = 20000;
// Past the intro (about 230 frames) onto the banner page, with a few seconds of it idle.
constexpr int APP_FRAMES = 400;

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

// A fresh runtime with the main scene loaded, ticked and drawn until `done` holds; the frames it took.
// `doneAt`, when given, gets the moment `done` held, before the scene and the runtime are taken down.
template <typename Done>
int StartMainSceneUntil(Done done, std::chrono::steady_clock::time_point* doneAt = nullptr) {
    engine::Runtime runtime;
    engine::AudioEngine::Current().UseBackend(std::make_unique<engine::NullAudioBackend>());
    RegisterGameScenes();
    engine::SceneManager::LoadSceneNow(0);
    int frames = 0;
    while (!done() && frames < FRAME_LIMIT) {
        runtime.Tick(DT);
        ++frames;
    }
    if (doneAt) *doneAt = std::chrono::steady_clock::now();
    engine::SceneManager::UnloadAll();
    return frames;
}

// From an empty runtime to the banner page taking taps: the main scene built, the shipped pack loaded,
// the intro played, every frame drawn.
void BM_StartToBannerPageInteractive(benchmark::State& state) {
    Headless();
    int frames = 0;
    for (auto _ : state) frames = StartMainSceneUntil(BannerPageInteractive);
    state.counters["frames"] = frames;
}
BENCHMARK(BM_StartToBannerPageInteractive)->Unit(benchmark::kMillisecond);

bool MainSceneCatalogueLoaded() { return AssetsManager::Instance && AssetsManager::Instance->allAssetsLoaded; }

// From an empty runtime to the moment the intro may start: the main scene built and drawn every frame
// until the catalogue reports every load done.
void BM_StartToCatalogueLoaded(benchmark::State& state) {
    Headless();
    int frames = 0;
    for (auto _ : state) {
        frames = StartMainSceneUntil(MainSceneCatalogueLoaded);
        if (frames >= FRAME_LIMIT) state.SkipWithError("the catalogue never finished loading");
    }
    state.counters["frames"] = frames;
}
BENCHMARK(BM_StartToCatalogueLoaded)->Unit(benchmark::kMillisecond);

// Start-up to the end of the catalogue load against the load alone, taken in turns so both see the same
// machine; the medians and their ratio beside the goal of 1.5. A run whose pack did not load whole fails.
void BM_StartUpOverCatalogueLoad(benchmark::State& state) {
    Headless();
    using Clock = JobOverFloor::Clock;
    JobOverFloor times;
    // Each span ends when its work is done: taking the scene down afterwards is the benchmark's, not start-up's.
    for (auto _ : state) {
        Clock::time_point started, loaded;
        const auto t0 = Clock::now();
        bool whole = false;
        StartMainSceneUntil(
            [&] { return (whole = CatalogueFullyLoaded(AssetsManager::Instance)) || (AssetsManager::Instance && AssetsManager::Instance->loadFailed); },
            &started);
        const auto t1 = Clock::now();
        const int loadFrames = LoadCatalogueInFreshRuntime(FRAME_LIMIT, DT, &loaded);
        if (!whole || loadFrames < 0) {
            state.SkipWithError("the shipped pack did not load whole");
            return;
        }
        times.Add(started - t0, loaded - t1);
    }
    times.Report(state, "start-up", "start_ms", "load_alone_ms", 1.5);
}
BENCHMARK(BM_StartUpOverCatalogueLoad)->Unit(benchmark::kMillisecond)->Iterations(9);

// The catalogue's ten loads of the same pack on their own: the part of start-up the overlay waits for.
void BM_CatalogueLoadAlone(benchmark::State& state) {
    Headless();
    int frames = 0;
    for (auto _ : state) frames = LoadCatalogueInFreshRuntime(FRAME_LIMIT, DT);
    state.counters["frames"] = frames;
}
BENCHMARK(BM_CatalogueLoadAlone)->Unit(benchmark::kMillisecond);

// The app itself, headless as a player's first start would run it, on a fresh data folder, past the
// intro to the banner page; its peak resident memory beside the goal of 120 MB.
void BM_MainScenePeakMemory(benchmark::State& state) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path app = fs::read_symlink("/proc/self/exe", ec).parent_path().parent_path() / "app" / "zippytwirler";
    if (ec || !fs::exists(app)) {
        state.SkipWithError("the app is not built beside the benchmarks");
        return;
    }
    char pattern[] = "/tmp/zippy-bench-app-XXXXXX";
    const char* dir = mkdtemp(pattern);
    if (!dir) {
        state.SkipWithError("no scratch data folder");
        return;
    }
    const std::string frames = std::to_string(APP_FRAMES);
    std::vector<std::string> args = {app.string(), "--headless", "--frames", frames, "--data-dir", dir};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_RENDER_DRIVER", "software", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    long peakKb = 0;
    for (auto _ : state) {
        posix_spawn_file_actions_t quiet;
        posix_spawn_file_actions_init(&quiet);
        posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
        pid_t child = 0;
        const int spawned = posix_spawn(&child, argv[0], &quiet, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&quiet);
        int status = 0;
        rusage usage{};
        if (spawned != 0 || wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the headless run did not finish cleanly");
            break;
        }
        peakKb = std::max(peakKb, usage.ru_maxrss);
    }
    fs::remove_all(dir, ec);
    state.counters["frames"] = APP_FRAMES;
    state.counters["peak_rss_MB"] = static_cast<double>(peakKb) / 1024.0;
    state.counters["goal_MB"] = 120;
    Verdict::Record("peak memory of a headless main-scene run", static_cast<double>(peakKb) / 1024.0, 120, " MB");
}
BENCHMARK(BM_MainScenePeakMemory)->Unit(benchmark::kMillisecond)->Iterations(1);
}  // namespace
