// The cost of one warp against drawing the same number of random values alone: the engine's own cost
// over its random draws.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/catalogue/BannerData.h"
#include "game/catalogue/Character.h"
#include "game/warp/GachaManager.h"
#include "game/catalogue/Lightcone.h"

namespace {

constexpr int ROLLS_PER_BATCH = 1000;
constexpr uint32_t SEED = 12345;

template <typename T>
std::vector<std::shared_ptr<Item>> Pool(const std::string& prefix, int count, int rarity) {
    std::vector<std::shared_ptr<Item>> pool;
    for (int i = 0; i < count; ++i) {
        auto item = std::make_shared<T>();
        item->itemID = item->itemName = prefix + std::to_string(i);
        item->rarity = rarity;
        pool.push_back(item);
    }
    return pool;
}

// A limited character banner the size of the shipped ones.
std::shared_ptr<BannerData> LimitedBanner() {
    auto banner = std::make_shared<BannerData>();
    banner->name = "1.0_bench";
    banner->limitedBanner = true;
    banner->fiveStarPool.pool = Pool<Character>("five_", 4, 5);
    banner->fourStarPool.pool = Pool<Character>("four_", 15, 4);
    banner->threeStarPool.pool = Pool<Lightcone>("three_", 6, 3);
    banner->rateUpFiveStar = banner->fiveStarPool.pool[0];
    banner->rateUpFourStar = {banner->fourStarPool.pool[0], banner->fourStarPool.pool[1], banner->fourStarPool.pool[2]};
    return banner;
}

// The engine with the shipped rates.
std::unique_ptr<GachaManager> MakeEngine() {
    engine::Log::SetStderr(false);
    auto gacha = std::make_unique<GachaManager>();
    if (auto text = engine::Files::ReadResource("values/warp.json")) gacha->ApplyValues(nlohmann::json::parse(*text, nullptr, false));
    return gacha;
}

// Draws of the shared generator per warp over a long seeded run: the run is replayed on the bare
// generator until the two values drawn after it come up again.
double DrawsPerRoll() {
    auto gacha = MakeEngine();
    auto banner = LimitedBanner();
    constexpr int ROLLS = 100 * ROLLS_PER_BATCH;
    engine::Random::InitState(SEED);
    for (int i = 0; i < ROLLS; ++i) gacha->Roll(*banner);
    const float a = engine::Random::Value(), b = engine::Random::Value();
    engine::Random::InitState(SEED);
    float previous = engine::Random::Value();
    for (long long draws = 0; draws < 10LL * ROLLS; ++draws) {
        const float current = engine::Random::Value();
        if (previous == a && current == b) return static_cast<double>(draws) / ROLLS;
        previous = current;
    }
    return 0;
}

void BM_Roll(benchmark::State& state) {
    auto gacha = MakeEngine();
    auto banner = LimitedBanner();
    engine::Random::InitState(SEED);
    for (auto _ : state) {
        for (int i = 0; i < ROLLS_PER_BATCH; ++i) benchmark::DoNotOptimize(gacha->Roll(*banner));
    }
    state.SetItemsProcessed(state.iterations() * ROLLS_PER_BATCH);
}
BENCHMARK(BM_Roll);

void BM_SameDrawsAlone(benchmark::State& state) {
    static const double perRoll = DrawsPerRoll();
    const auto drawsPerBatch = static_cast<long long>(perRoll * ROLLS_PER_BATCH + 0.5);
    engine::Random::InitState(SEED);
    for (auto _ : state) {
        for (long long i = 0; i < drawsPerBatch; ++i) benchmark::DoNotOptimize(engine::Random::Value());
    }
    // Counted per warp, so the two rates compare directly.
    state.SetItemsProcessed(state.iterations() * ROLLS_PER_BATCH);
    state.counters["draws_per_roll"] = perRoll;
}
BENCHMARK(BM_SameDrawsAlone);

}  // namespace
