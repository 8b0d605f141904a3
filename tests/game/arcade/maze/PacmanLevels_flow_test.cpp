/*
 * Checks how the maze game starts when some or all of its map files cannot be used. Most cases
 * build a temporary content folder, write the index and a broken map into it, and only then load
 * it, since the loader reads what is on disk at that moment. The loaded content goes to a
 * MazeDriver, whose selector must offer the usable levels and show a notice that depends on how
 * many were refused. The last case loads the shipped content directly.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <unistd.h>

#include "engine/core/Files.h"
#include "tests/game/arcade/maze/MazeDriver.h"

namespace {

namespace fs = std::filesystem;

// A content folder with the shipped maze index and first map, and whatever else a case writes beside them.
class MazeFolder {
public:
    // The process id keeps test processes running side by side apart, and the counter keeps
    // folders within one process apart.
    MazeFolder() : root(fs::temp_directory_path() / ("zippy-maze-" + std::to_string(::getpid()) + "-" + std::to_string(++count))) {
        fs::create_directories(root / "maze");
        fs::copy_file(fs::path(engine::Files::ContentPath()) / "maze/map1.json", root / "maze/map1.json");
    }
    ~MazeFolder() { fs::remove_all(root); }
    // The shipped index listing these map files.
    void List(const std::vector<std::string>& maps) {
        nlohmann::json index = nlohmann::json::parse(*engine::Files::ReadText(engine::Files::Join(engine::Files::ContentPath(), "maze/maze.json")));
        // Only the list of maps is replaced; the other keys of the index stay as shipped.
        index["maps"] = maps;
        Write("maze.json", index.dump(2));
    }
    // The stream is a temporary, so the file is flushed and closed when the statement ends and a
    // following Load sees all of it.
    void Write(const std::string& file, const std::string& text) const { std::ofstream(root / "maze" / file) << text; }
    std::string ShippedMap() const { return *engine::Files::ReadText((root / "maze/map1.json").string()); }
    std::shared_ptr<MazeContent> Load() const { return std::make_shared<MazeContent>(MazeContent::Load(root.string())); }

private:
    static inline int count = 0;
    fs::path root;
};

struct BadLevel {
    const char* name;
    std::function<void(MazeFolder&)> write;  // writes "bad.json", or leaves it out
};

class OneBadLevel : public ::testing::TestWithParam<BadLevel> {};

// The bad map is listed first: the good one is still played, as level 1, and the player is told.
TEST_P(OneBadLevel, LeavesTheOthersPlayableAndSaysSoOnScreen) {
    MazeFolder folder;
    folder.List({"bad.json", "map1.json"});
    GetParam().write(folder);
    auto content = folder.Load();
    ASSERT_EQ(content->maps.size(), 1u);
    // A refused map is recorded by its path from the content root, not by the bare name listed in
    // the index.
    EXPECT_EQ(content->refusedMaps, std::vector<std::string>{"maze/bad.json"});
    MazeDriver d(content);
    d.Tick();
    // The number comes from the place among the loaded maps: map1.json is second in the index but
    // first in content->maps.
    EXPECT_EQ(d.selector()->levelText->text, "Level 1");
    EXPECT_EQ(d.selector()->loadNotice->text, "1 level could not be loaded.");
    ASSERT_TRUE(d.Tap("NextLevel"));
    EXPECT_EQ(d.selector()->levelText->text, "Level 1") << "only the good level is offered";
    ASSERT_TRUE(d.Tap("PlayButton"));
    EXPECT_TRUE(d.gm()->gameStarted);
    // Compares addresses: the game must play the loaded content's own map, not a copy.
    EXPECT_EQ(d.gm()->map, &content->maps[0]);
    EXPECT_EQ(d.gm()->highscoreKey, "PacmanMap1_Highscore");
    EXPECT_FALSE(d.selector()->levelSelectUI->activeSelf());
    EXPECT_TRUE(d.selector()->WaitingForFirstSwipe());
}

INSTANTIATE_TEST_SUITE_P(
    Maze, OneBadLevel,
    ::testing::Values(BadLevel{"Missing", [](MazeFolder&) {}}, BadLevel{"NotJson", [](MazeFolder& f) { f.Write("bad.json", "{\"rows\": ["); }},
                      BadLevel{"UnknownCell",
                               [](MazeFolder& f) {
                                   nlohmann::json map = nlohmann::json::parse(f.ShippedMap());
                                   map["rows"][3] = "#....Z............#";
                                   f.Write("bad.json", map.dump());
                               }},
                      BadLevel{"NoScatterCellForClyde",
                               [](MazeFolder& f) {
                                   nlohmann::json map = nlohmann::json::parse(f.ShippedMap());
                                   // Scatter cells are keyed by ghost name, so erasing one key
                                   // leaves the rest of the map as shipped.
                                   map["scatter"].erase("Clyde");
                                   f.Write("bad.json", map.dump());
                               }}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(MazeLevels, WithEveryLevelRefusedPlayStartsNothingAndTheScreenSaysSo) {
    MazeFolder folder;
    folder.List({"bad.json"});
    folder.Write("bad.json", "{");
    auto content = folder.Load();
    EXPECT_FALSE(content->CanPlay());
    MazeDriver d(content);
    d.Tick();
    // One map is refused here too, but with none left the text differs from the "1 level" notice.
    EXPECT_EQ(d.selector()->loadNotice->text, "The maze could not be loaded.");
    ASSERT_TRUE(d.Tap("PlayButton"));
    EXPECT_FALSE(d.gm()->gameStarted);
    EXPECT_TRUE(d.selector()->levelSelectUI->activeSelf());
}

TEST(MazeLevels, WithEveryLevelLoadedThereIsNoNotice) {
    MazeDriver d(std::make_shared<MazeContent>(MazeContent::Load(engine::Files::ContentPath())));
    d.Tick();
    // Also fails if a map in the shipped index stops loading.
    EXPECT_TRUE(d.selector()->content->refusedMaps.empty());
    EXPECT_EQ(d.selector()->loadNotice->text, "");
}

}  // namespace
