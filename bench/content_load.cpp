#include <SDL_image.h>
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

#include "engine/core/Files.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "bench/CatalogueLoad.h"
#include "game/core/AssetsManager.h"

namespace {

// The catalogue service's ten loads of the shipped pack, image files read, ticked frame by frame.
void BM_AssetsManagerLoadsDefaultPack(benchmark::State& state) {
    engine::Log::SetStderr(false);
    int frames = 0;
    for (auto _ : state) frames = LoadCatalogueInFreshRuntime(10000);
    state.counters["frames"] = frames;
}
BENCHMARK(BM_AssetsManagerLoadsDefaultPack)->Unit(benchmark::kMillisecond);

// The same files read and decoded in a plain loop: the floor the catalogue's own work sits on.
void BM_PlainReadAndDecode(benchmark::State& state) {
    namespace fs = std::filesystem;
    const fs::path root = engine::Files::ContentPath();
    for (auto _ : state) {
        std::size_t assets = 0;
        for (const auto& e : fs::directory_iterator(root / "catalogue")) {
            std::ifstream in(e.path());
            assets += nlohmann::json::parse(in)["assets"].size();
        }
        for (const auto& e : fs::recursive_directory_iterator(root / "sprites")) {
            if (e.path().extension() != ".png") continue;
            if (SDL_Surface* s = IMG_Load(e.path().c_str())) SDL_FreeSurface(s);
        }
        benchmark::DoNotOptimize(assets);
    }
}
BENCHMARK(BM_PlainReadAndDecode)->Unit(benchmark::kMillisecond);

}  // namespace
