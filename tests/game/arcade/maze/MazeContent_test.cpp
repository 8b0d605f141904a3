/*
 * Reads one small valid map, then copies of it each altered by one edit, then the shipped content
 * folder and a deliberately incomplete one. The refusal cases all start from GOOD, so GOOD has to
 * parse without problems, or a refusal would no longer point to the edit. ParseMap and Load both
 * report through a list of text lines, and the tests search those lines for fragments.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/core/Files.h"
#include "game/arcade/maze/MazeContent.h"

namespace {

// Rows are listed top first but y counts from the bottom, so "#SEbpic" is y = 0 and "#######" is y
// = 2. A teleport entry goes one way only, so the tunnel needs two entries. The edits in BadMaps
// address these rows and entries by index, so reordering them changes what those cases test.
const char* const GOOD = R"({"name": "Good", "rows": ["#######", "T.o...T", "#SEbpic"],
  "scatter": {"Blinky": [1, 1], "Pinky": [2, 1], "Inky": [3, 1], "Clyde": [4, 1]},
  "teleports": [{"cell": [0, 1], "to": [6, 1]}, {"cell": [6, 1], "to": [0, 1]}]})";

TEST(MazeContent, AGoodMapReadsIntoCells) {
    std::vector<std::string> problems;
    auto map = MazeContent::ParseMap(GOOD, "maze/good.json", problems);
    ASSERT_TRUE(map);
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(map->name, "Good");
    EXPECT_EQ(map->width, 7);
    EXPECT_EQ(map->height, 3);
    EXPECT_EQ(map->playerStartCoordinate, (engine::Vector2Int{1, 0}));
    // Nodes are stored row by row from y = 0, so at(2, 1) reads element 1 * 7 + 2 = 9. The width
    // is written out as 7 and must follow GOOD.
    const auto& at = [&](int x, int y) -> const Node& { return map->flattenedNodeArray[static_cast<std::size_t>(y * 7 + x)]; };
    EXPECT_FALSE(at(0, 2).passable);  // the first row of the file is the top
    EXPECT_TRUE(at(2, 1).hasPowerUpPellet);
    EXPECT_TRUE(at(2, 0).isGhostHouseEntrance);
    // The entrance and the house are separate flags: the 'E' cell leads into the house without
    // counting as part of it.
    EXPECT_FALSE(at(2, 0).isGhostHouse);
    EXPECT_TRUE(at(3, 0).isGhostHouse);
    EXPECT_EQ(at(6, 0).ghostHouseOwner, GhostName::Clyde);
    // A ghost's scatter cell is an ordinary corridor cell and is stored apart from its house cell,
    // so Clyde owns both (6, 0) and (4, 1).
    EXPECT_EQ(at(4, 1).scatterDestinationOwner, GhostName::Clyde);
    EXPECT_TRUE(at(6, 1).isTeleportNode);
    EXPECT_EQ(at(6, 1).teleportDestinationCoordinate, (engine::Vector2Int{0, 1}));
}

// The name becomes part of the test's name, so it must be unique and hold only letters, digits or
// underscores.
struct BadMap {
    const char* name;
    // Edits the parsed document in place; every case parses GOOD afresh, so no edit reaches
    // another case.
    std::function<void(nlohmann::json&)> spoil;
    const char* problem;  // a fragment of the problem line after "maze/bad.json: "
};

class BadMaps : public ::testing::TestWithParam<BadMap> {};

TEST_P(BadMaps, AreRefusedWithTheFileAndCellNamed) {
    nlohmann::json doc = nlohmann::json::parse(GOOD);
    GetParam().spoil(doc);
    std::vector<std::string> problems;
    EXPECT_FALSE(MazeContent::ParseMap(doc.dump(), "maze/bad.json", problems));
    // Stops here on an empty list, because the failure message below reads its first element.
    ASSERT_FALSE(problems.empty());
    bool found = false;
    // rfind with position 0 matches only at the start of the line. Any line may match, since one
    // edit can break two rules: moving the first teleport entry to (1, 1) also leaves (0, 1)
    // without one.
    for (const auto& p : problems) found = found || (p.rfind("maze/bad.json: ", 0) == 0 && p.find(GetParam().problem) != std::string::npos);
    EXPECT_TRUE(found) << "got: " << problems.front();
}

// Messages count file rows from 1 and y from the bottom: rows[1] of three is "row 2 (y = 1)".
// NotJson turns the document into a plain string, which is still valid JSON, so it tests the
// demand for an object rather than the parser.
INSTANTIATE_TEST_SUITE_P(
    Maze, BadMaps,
    ::testing::Values(
        BadMap{"UnknownLetter", [](auto& d) { d["rows"][1] = "T.x...T"; }, "cell (2, 1): unknown cell 'x'"},
        BadMap{"RaggedRow", [](auto& d) { d["rows"][1] = "T.o..T"; }, "row 2 (y = 1) is 6 cells wide, the first row 7"},
        BadMap{"NoRows", [](auto& d) { d.erase("rows"); }, "\"rows\" must be a list"},
        BadMap{"NoName", [](auto& d) { d.erase("name"); }, "\"name\" is missing"},
        BadMap{"NoPlayerStart", [](auto& d) { d["rows"][2] = "#.Ebpic"; }, "0 player start cells"},
        BadMap{"TwoPlayerStarts", [](auto& d) { d["rows"][1] = "T.S...T"; }, "2 player start cells"},
        BadMap{"NoEntrance", [](auto& d) { d["rows"][2] = "#S.bpic"; }, "no ghost-house entrance cell"},
        BadMap{"NoStartForAGhost", [](auto& d) { d["rows"][2] = "#SEb-ic"; }, "no start cell for Pinky"},
        BadMap{"NoScatterForAGhost", [](auto& d) { d["scatter"].erase("Inky"); }, "no scatter cell for Inky"},
        BadMap{"ScatterOutside", [](auto& d) { d["scatter"]["Clyde"] = {9, 1}; }, "scatter cell of Clyde [9,1] lies outside the 7 x 3 grid"},
        BadMap{"SharedScatter", [](auto& d) { d["scatter"]["Clyde"] = {1, 1}; }, "cell (1, 1): scatter cell of both Blinky and Clyde"},
        BadMap{"UnknownGhost", [](auto& d) { d["scatter"]["Sue"] = {1, 1}; }, "\"Sue\" is not a ghost"},
        BadMap{"TeleportIntoAWall", [](auto& d) { d["teleports"][0]["to"] = {0, 2}; }, "cell (0, 1): teleport destination cell (0, 2)"},
        BadMap{"TeleportFromAPlainCell", [](auto& d) { d["teleports"][0]["cell"] = {1, 1}; }, "cell (1, 1): a teleport is listed"},
        BadMap{"TeleportCellWithoutDestination", [](auto& d) { d["teleports"].erase(1); }, "cell (6, 1): teleport cell without a destination"},
        BadMap{"NotJson", [](auto& d) { d = "rows"; }, "not a JSON object"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(MazeContent, TheShippedMazesAllLoadCleanly) {
    const MazeContent content = MazeContent::Load(engine::Files::ContentPath());
    // Adds one failure per problem, so a single run lists them all.
    for (const auto& p : content.problems) ADD_FAILURE() << p;
    EXPECT_TRUE(content.ok());
    EXPECT_GE(content.maps.size(), 2u);
    for (const PacmanMap& map : content.maps) EXPECT_TRUE(map.CheckPlayerCoordinate()) << map.name;
    EXPECT_EQ(content.adUnitName, "reward_watch_for_double_jades");
}

TEST(MazeContent, AnIndexWithoutSpeedsOrStepsSaysWhatIsMissing) {
    // A content folder of its own: only the index, naming a map that is not there.
    const std::string folder = engine::Files::Join(::testing::TempDir(), "maze_content_test");
    std::filesystem::create_directories(engine::Files::Join(folder, "maze"));
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // index before Load reads it.
    std::ofstream(engine::Files::Join(folder, MazeContent::INDEX_FILE))
        << R"({"maps": ["gone.json"], "difficulties": [{"name": "D", "ghostStateDurations": [{"ghostState": "Frightened", "duration": 3}]}]})";
    const MazeContent content = MazeContent::Load(folder);
    EXPECT_FALSE(content.ok());
    auto has = [&](const std::string& fragment) {
        for (const auto& p : content.problems)
            if (p.find(fragment) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(has("maze/gone.json: cannot be read"));
    EXPECT_TRUE(has("ghostMovementSpeeds needs a speed above 0 for Blinky"));
    EXPECT_TRUE(has("needs \"ghostState\" Scatter or Chase"));
    // The only step listed names Frightened, which is refused, so the difficulty counts as having
    // no steps although its list is not empty.
    EXPECT_TRUE(has("difficulty \"D\" has no steps"));
}

}  // namespace
