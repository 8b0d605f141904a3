// The cost of a local save of a full record, against writing the same bytes with the same sync and rename.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "bench/JobOverFloor.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "game/core/DataPersistenceManager.h"
#include "game/core/FileDataHandler.h"
#include "game/core/GameDataJson.h"

using supabase::QuillFramework::Scripts::SaveLoadSystem::DataPersistenceManager;
using supabase::QuillFramework::Scripts::SaveLoadSystem::FileDataHandler;

namespace {

constexpr const char* SAVE_NAME = "gamedata.json";

// A long-played record: a full history, 500 owned items and 100 outfits.
GameData FullRecord() {
    GameData d;
    for (int i = 0; i < GameData::GACHA_HISTORY_MAX; ++i)
        d.AddItemToGachaHistory(GachaHistoryItem("Warp result number " + std::to_string(i), 3 + i % 3,
                                                 static_cast<WarpType>(i % 3)));
    for (int i = 0; i < 500; ++i) {
        const ItemType type = i < 100 ? ItemType::Character : (i < 300 ? ItemType::Costume : ItemType::Lightcone);
        d.AddItemObtained(ObtainedItem("item_" + std::to_string(i), type));
    }
    for (int i = 0; i < 100; ++i) {
        CharacterEquippedClothing outfit;
        outfit.characterID = "item_" + std::to_string(i);
        for (int p = 0; p < 4; ++p) outfit.clotheIDs.push_back("costume_piece_" + std::to_string(i * 4 + p));
        d.characterEquippedClothings.push_back(std::move(outfit));
    }
    d.suikaHighscores = {12000, 9000, 4000};
    return d;
}

// A fresh data folder for the run, removed afterwards.
struct BenchFolder {
    BenchFolder() {
        path = (std::filesystem::temp_directory_path() / ("zippy-bench-save-" + std::to_string(::getpid()))).string();
        std::filesystem::create_directories(path);
        engine::Files::SetDataPath(path);
        // Measure the save, not the terminal.
        engine::Log::SetStderr(false);
    }
    ~BenchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
        engine::Log::SetStderr(true);
    }
    std::string path;
};

void BM_SaveToLocal(benchmark::State& state) {
    BenchFolder folder;
    engine::Runtime runtime;
    auto* go = engine::CreateGameObject("DataPersistenceManager");
    // Wakes at once, making its file handler over the bench folder.
    auto* manager = go->AddComponent<DataPersistenceManager>();
    manager->gameData = FullRecord();
    for (auto _ : state) {
        if (!manager->SaveToLocal()) state.SkipWithError("save failed");
    }
    // A fast save that writes the wrong bytes must not bench well.
    const auto written = engine::Files::ReadText(engine::Files::Join(folder.path, SAVE_NAME));
    const std::string expected =
        GameDataJson::ToJson(*manager->gameData).dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    if (written != expected) state.SkipWithError("the saved bytes differ from the record's JSON");
    const auto size = expected.size();
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(size));
    state.counters["file_bytes"] = static_cast<double>(size);
}

void BM_WriteSameBytes(benchmark::State& state) {
    BenchFolder folder;
    const std::string bytes = FileDataHandler::Serialize(FullRecord());
    const std::string path = engine::Files::Join(folder.path, SAVE_NAME);
    for (auto _ : state) {
        if (!engine::Files::WriteAtomic(path, bytes)) state.SkipWithError("write failed");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
    state.counters["file_bytes"] = static_cast<double>(bytes.size());
}

// The save against its floor, taken in turns so both see the same disk: the medians and their ratio
// beside the goal of 1.2. Saved bytes that differ from the record's JSON fail the run.
void BM_SaveOverWrite(benchmark::State& state) {
    BenchFolder folder;
    engine::Runtime runtime;
    auto* manager = engine::CreateGameObject("DataPersistenceManager")->AddComponent<DataPersistenceManager>();
    manager->gameData = FullRecord();
    const std::string path = engine::Files::Join(folder.path, SAVE_NAME);
    const std::string bytes =
        GameDataJson::ToJson(*manager->gameData).dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    using Clock = JobOverFloor::Clock;
    JobOverFloor times;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        const bool saved = manager->SaveToLocal();
        const auto t1 = Clock::now();
        state.PauseTiming();
        const bool right = saved && engine::Files::ReadText(path) == bytes;
        state.ResumeTiming();
        const auto t2 = Clock::now();
        const bool wrote = engine::Files::WriteAtomic(path, bytes);
        const auto t3 = Clock::now();
        if (!right || !wrote) {
            state.SkipWithError("the save failed or wrote other bytes than the record's JSON");
            return;
        }
        times.Add(t1 - t0, t3 - t2);
    }
    times.Report<std::micro>(state, "save", "save_us", "write_us", 1.2);
}

// Where the difference goes: turning the record into text, without the file.
void BM_SerializeOnly(benchmark::State& state) {
    const GameData record = FullRecord();
    for (auto _ : state) benchmark::DoNotOptimize(FileDataHandler::Serialize(record));
}

}  // namespace

BENCHMARK(BM_SaveToLocal)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WriteSameBytes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveOverWrite)->Unit(benchmark::kMicrosecond)->Iterations(400);
BENCHMARK(BM_SerializeOnly)->Unit(benchmark::kMicrosecond);
