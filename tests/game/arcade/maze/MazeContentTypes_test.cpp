/*
 * Spoils one value at a time in a small valid maze index or map, loads the result from disk and
 * looks for the problem line it should cause. The parsed fixtures are changed in memory by each
 * case's function, written to a temporary folder and read back through MazeContent::Load, so the
 * loader's own file handling is covered too. A separate test loads the fixtures unchanged.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/core/Files.h"
#include "game/arcade/maze/MazeContent.h"
#include "tests/support/TempDataDir.h"

// Wrongly typed and out-of-range values in the maze's content: each is a problem naming the file, the record
// and the field, never an abort or a wrapped number.
namespace {

using nlohmann::json;

// The smallest parts the cases need: three rows of seven cells, a scatter cell for each ghost in
// the middle row, and the two T cells at x 0 and 6 leading to each other.
const char* const MAP = R"({"name": "Good", "rows": ["#######", "T.o...T", "#SEbpic"],
  "scatter": {"Blinky": [1, 1], "Pinky": [2, 1], "Inky": [3, 1], "Clyde": [4, 1]},
  "teleports": [{"cell": [0, 1], "to": [6, 1]}, {"cell": [6, 1], "to": [0, 1]}]})";

// Lists only good.json, the name the map is written under; the two must stay the same for the map
// to be found.
const char* const INDEX = R"({"basicPelletScore": 10, "ghostScoreBonusDuration": 10, "adUnitName": "ad",
  "ghostMovementSpeeds": {"Blinky": 4, "Pinky": 4, "Inky": 4, "Clyde": 4},
  "difficulties": [{"name": "Normal", "ghostStateDurations": [{"ghostState": "Scatter", "duration": 7}, {"ghostState": "Chase", "duration": 20}]}],
  "maps": ["good.json"]})";

struct Spoiled {
    const char* title;
    // Gets both documents and edits one in place; they are fresh copies for each case, so no
    // change carries over.
    std::function<void(json& index, json& map)> spoil;
    const char* problem;  // a fragment of one problem line
};

class MazeContentTypes : public ::testing::TestWithParam<Spoiled> {
protected:
    MazeContent LoadSpoiled() {
        json index = json::parse(INDEX), map = json::parse(MAP);
        GetParam().spoil(index, map);
        // An output stream does not create missing folders, so this has to come before the writes.
        std::filesystem::create_directories(dir.File("maze"));
        // The unnamed stream closes at the end of the statement, so the file is complete before
        // Load reads it.
        std::ofstream(dir.File(MazeContent::INDEX_FILE)) << index.dump();
        std::ofstream(dir.File("maze/good.json")) << map.dump();
        return MazeContent::Load(dir.path());
    }
    testsupport::TempDataDir dir;
};

// Keeps the cases below meaningful: if the fixture had a problem of its own, their check that
// loading is not ok would hold without the spoiled value. It writes the files itself because a
// plain TEST has no parameter for LoadSpoiled to use.
TEST(MazeContentTypes, TheUnspoiledFixtureLoads) {
    testsupport::TempDataDir dir;
    std::filesystem::create_directories(dir.File("maze"));
    std::ofstream(dir.File(MazeContent::INDEX_FILE)) << INDEX;
    std::ofstream(dir.File("maze/good.json")) << MAP;
    const MazeContent content = MazeContent::Load(dir.path());
    // Reports each problem as its own failure, so a broken fixture shows the whole list at once.
    for (const auto& p : content.problems) ADD_FAILURE() << p;
    EXPECT_TRUE(content.ok());
}

TEST_P(MazeContentTypes, AreProblemsNamingFileRecordAndField) {
    const MazeContent content = LoadSpoiled();
    EXPECT_FALSE(content.ok());
    bool found = false;
    // Searches the whole list, since one spoiled value may lead to further problems and the order
    // does not matter here.
    for (const auto& p : content.problems) found = found || p.find(GetParam().problem) != std::string::npos;
    EXPECT_TRUE(found) << (content.problems.empty() ? std::string("no problems") : content.problems.front());
    // A refused index value keeps its default rather than a wrapped one.
    EXPECT_EQ(content.basicPelletScore, 10);
}

// Records are counted from 1 in the messages, so entry 0 is "difficulty 1" until its name can be
// used. A step is shown as its JSON, with keys in alphabetical order, hence "step 7" for the list
// {7}. In ScatterWraps, 4294967297 is 2^32 + 1, which cut to 32 bits would become 1, a cell inside
// the map. 5.1e40 is a valid double but too large for a float.
INSTANTIATE_TEST_SUITE_P(
    Maze, MazeContentTypes,
    ::testing::Values(
        Spoiled{"MapNameNumber", [](json&, json& m) { m["name"] = 5; }, "maze/good.json: field \"name\": expected text, not 5"},
        Spoiled{"ScoreText", [](json& i, json&) { i["basicPelletScore"] = "ten"; },
                "maze/maze.json: field \"basicPelletScore\": expected a whole number from -2147483648 to 2147483647, not \"ten\""},
        Spoiled{"ScoreOutOfRange", [](json& i, json&) { i["basicPelletScore"] = 1e30; }, "maze/maze.json: field \"basicPelletScore\": expected a whole number"},
        Spoiled{"ScoreWraps", [](json& i, json&) { i["basicPelletScore"] = 4294967306ULL; }, "field \"basicPelletScore\": expected a whole number"},
        Spoiled{"DurationOutOfRange", [](json& i, json&) { i["ghostScoreBonusDuration"] = 5.1e40; }, "field \"ghostScoreBonusDuration\": expected a number"},
        Spoiled{"AdUnitNumber", [](json& i, json&) { i["adUnitName"] = 3; }, "field \"adUnitName\": expected text"},
        Spoiled{"DifficultyText", [](json& i, json&) { i["difficulties"] = {"Normal"}; },
                "maze/maze.json: difficulty 1: field \"difficulties\": expected an object, not \"Normal\""},
        Spoiled{"DifficultiesNotList", [](json& i, json&) { i["difficulties"] = "Normal"; }, "field \"difficulties\": expected a list"},
        Spoiled{"DifficultyNameNumber", [](json& i, json&) { i["difficulties"][0]["name"] = 2; }, "difficulty 1: field \"name\": expected text"},
        Spoiled{"StepDurationText", [](json& i, json&) { i["difficulties"][0]["ghostStateDurations"][0]["duration"] = "7"; },
                "difficulty \"Normal\": step {\"duration\":\"7\",\"ghostState\":\"Scatter\"}: field \"duration\": expected a number"},
        Spoiled{"StepDurationOutOfRange", [](json& i, json&) { i["difficulties"][0]["ghostStateDurations"][1]["duration"] = 5.1e40; },
                "field \"duration\": expected a number"},
        Spoiled{"StepStateNumber", [](json& i, json&) { i["difficulties"][0]["ghostStateDurations"][0]["ghostState"] = 1; },
                "needs \"ghostState\" Scatter or Chase"},
        Spoiled{"StepNotObject", [](json& i, json&) { i["difficulties"][0]["ghostStateDurations"] = {7}; }, "step 7 needs \"ghostState\""},
        Spoiled{"SpeedOutOfRange", [](json& i, json&) { i["ghostMovementSpeeds"]["Inky"] = 5.1e40; }, "needs a speed above 0 for Inky"},
        Spoiled{"SpeedsNotObject", [](json& i, json&) { i["ghostMovementSpeeds"] = {4, 4}; }, "needs a speed above 0 for Blinky"},
        Spoiled{"MapsNotList", [](json& i, json&) { i["maps"] = "good.json"; }, "field \"maps\": expected a list"},
        Spoiled{"ScatterWraps", [](json&, json& m) { m["scatter"]["Blinky"] = {4294967297ULL, 1}; }, "scatter cell of Blinky [4294967297,1] lies outside"},
        Spoiled{"ScatterNotObject", [](json&, json& m) { m["scatter"] = {1, 2}; }, "field \"scatter\": expected an object"},
        Spoiled{"TeleportsNotList", [](json&, json& m) { m["teleports"] = 1; }, "field \"teleports\": expected a list"},
        Spoiled{"TeleportTargetOutOfRange", [](json&, json& m) { m["teleports"][0]["to"] = {1e30, 1}; }, "needs \"cell\" and \"to\" as [x, y]"}),
    [](const auto& param) { return std::string(param.param.title); });

}  // namespace
