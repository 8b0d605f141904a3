/*
 * Tests the round trip between map files and the scene markers used to edit them. Text is parsed
 * into a PacmanMap, PacmanMapReader spawns a NodeInfo marker for each cell, MazeMarkerEdits may
 * change the markers, and ReadMap turns them back into a map. MazeMapWriter then writes a map as
 * text or refuses it with a list of problems. Edits touch the markers, so a test has to spawn
 * first, edit next and read back last before it compares cells.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <functional>

#include "engine/core/Files.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "game/arcade/maze/MazeContent.h"
#include "game/arcade/maze/MazeMapWriter.h"
#include "game/arcade/maze/MazeMarkerEdits.h"
#include "game/arcade/maze/PacmanMapReader.h"
#include "tests/support/LogCapture.h"

namespace {

// Supplies the parameters of EveryShippedMap, so a map added to the index gets its own case. It
// runs while the tests are being registered, before a fixture is set up, and so cannot rely on a
// scene.
std::vector<std::string> ShippedMapFiles() {
    const auto index = nlohmann::json::parse(*engine::Files::ReadResource("maze/maze.json"));
    return index["maps"].get<std::vector<std::string>>();
}

std::string ShippedText(const std::string& file) { return *engine::Files::ReadResource("maze/" + file); }

// ASSERT macros need a void function, so a refused text is reported with EXPECT and an empty map
// is returned for the caller to go on with.
PacmanMap Parse(const std::string& text) {
    std::vector<std::string> problems;
    auto map = MazeContent::ParseMap(text, "maze/test.json", problems);
    EXPECT_TRUE(map) << (problems.empty() ? "" : problems.front());
    return map ? std::move(*map) : PacmanMap{};
}

// Every stored value of every cell, and the map's size.
void ExpectSameCells(const PacmanMap& actual, const PacmanMap& expected) {
    // The sizes are asserted first because the loop indexes both arrays by the expected count. A
    // failed ASSERT leaves only this helper; the calling test carries on.
    ASSERT_EQ(actual.width, expected.width);
    ASSERT_EQ(actual.height, expected.height);
    ASSERT_EQ(actual.flattenedNodeArray.size(), expected.flattenedNodeArray.size());
    for (std::size_t i = 0; i < expected.flattenedNodeArray.size(); ++i) {
        const Node& a = actual.flattenedNodeArray[i];
        const Node& e = expected.flattenedNodeArray[i];
        const std::string at = "cell (" + std::to_string(e.x) + ", " + std::to_string(e.y) + ")";
        EXPECT_EQ(a.GridPosition(), e.GridPosition()) << at;
        EXPECT_EQ(a.passable, e.passable) << at;
        EXPECT_EQ(a.isTeleportNode, e.isTeleportNode) << at;
        // The destination counts only on a teleport cell. ATeleportRemoved relies on this: its
        // expected map clears the flag on (0, 12) but keeps the parsed destination.
        if (e.isTeleportNode) {
            EXPECT_EQ(a.teleportDestinationCoordinate, e.teleportDestinationCoordinate) << at;
        }
        EXPECT_EQ(a.hasPowerUpPellet, e.hasPowerUpPellet) << at;
        EXPECT_EQ(a.isGhostHouse, e.isGhostHouse) << at;
        EXPECT_EQ(a.isGhostHouseEntrance, e.isGhostHouseEntrance) << at;
        EXPECT_EQ(a.ghostHouseOwner, e.ghostHouseOwner) << at;
        EXPECT_EQ(a.scatterDestinationOwner, e.scatterDestinationOwner) << at;
    }
}

// A reader in a scene, with plain markers, over a map read from a file's text.
class Authoring : public ::testing::Test {
protected:
    // The scene has to be loaded before the reader's object is created, so that there is a scene
    // to hold it.
    void SetUp() override {
        engine::SceneManager::ClearRegistry();
        engine::SceneManager::Register("MazeAuthoring", [](engine::Scene&) {});
        engine::SceneManager::LoadSceneNow(0);
        reader = engine::CreateGameObject("PacmanMapReader")->AddComponent<PacmanMapReader>();
        // Stands in for the marker prefab: the reader calls it with the parent to hang the marker
        // under. The SpriteRenderer is there for the tint that the tests read through Sprite().
        reader->nodeInfoPrefab = [](engine::GameObject* parent) {
            engine::GameObject* go = parent->CreateChild("NodeInfo");
            go->AddComponent<engine::SpriteRenderer>();
            go->AddComponent<NodeInfo>();
            return go;
        };
    }
    void TearDown() override { engine::SceneManager::ClearRegistry(); }
    // Spawns the markers of `source` and reads them back into `target` (name and start copied).
    void Spawn(PacmanMap& source) {
        // The reader keeps a pointer and the markers' node fields point into the map's cells, so
        // `source` must stay alive and in place while the markers are in use.
        reader->map = &source;
        reader->worldNodesHolder = reader->SpawnWorldNodesFromMap();
        ASSERT_TRUE(reader->worldNodesHolder);
    }
    // The target gets none of the source's cells or its size, so whatever comes back in them was
    // read from the markers. Name and start are copied because the written file is compared in
    // full.
    PacmanMap ReadBack(const PacmanMap& source) {
        PacmanMap target;
        target.name = source.name;
        target.playerStartCoordinate = source.playerStartCoordinate;
        reader->map = &target;
        reader->ReadMap();
        return target;
    }
    // Needs a preceding Spawn, which sets the holder whose markers are edited.
    MazeMarkerEdits Edits() const { return MazeMarkerEdits(reader->worldNodesHolder.Get()); }

    // Declared ahead of the runtime, so it is constructed before it and destroyed after it.
    testsupport::LogCapture log;
    engine::Runtime runtime;
    PacmanMapReader* reader = nullptr;
};

class EveryShippedMap : public Authoring, public ::testing::WithParamInterface<std::string> {};

TEST_P(EveryShippedMap, SpawnedAndReadBackIsTheSameMapAndWritesTheSameFile) {
    const std::string text = ShippedText(GetParam());
    PacmanMap source = Parse(text);
    Spawn(source);
    const PacmanMap back = ReadBack(source);
    // Compared with a fresh parse, not with `source`, so a change made to `source` while spawning
    // or reading cannot hide a difference.
    ExpectSameCells(back, Parse(text));
    std::vector<std::string> problems;
    const auto written = MazeMapWriter::Write(back, problems);
    ASSERT_TRUE(written) << problems.front();
    // This ties the layout of the shipped files to the writer: reformatting a map by hand fails
    // here even if its cells are unchanged.
    EXPECT_EQ(*written, text) << "the shipped file, byte for byte";
    EXPECT_FALSE(log.Contains("PacmanMapReader")) << "no marker missing or out of place";
}

INSTANTIATE_TEST_SUITE_P(Maze, EveryShippedMap, ::testing::ValuesIn(ShippedMapFiles()), [](const auto& row) {
    // Test names may hold only letters, digits and underscores, so "map1.json" becomes "map1".
    std::string name = row.param.substr(0, row.param.find('.'));
    return name;
});

TEST_F(Authoring, MarkersStandAtTheCellCentresTintedByKindWithTeleportsPointingAtTheirDestination) {
    PacmanMap source = Parse(ShippedText("map1.json"));
    Spawn(source);
    engine::GameObject* nodes = reader->worldNodesHolder.Get();
    EXPECT_EQ(nodes->name, "Nodes");
    // The holder is shifted by half a cell, so the marker of cell (0, 0), which stands at world
    // (0, 0), has the local position (0.5, 0.5).
    EXPECT_EQ(nodes->transform()->position(), (engine::Vector3{-0.5f, -0.5f, 0}));
    ASSERT_EQ(nodes->childCount(), source.width * source.height);
    MazeMarkerEdits edits = Edits();
    NodeInfo* wall = edits.MarkerAt(0, 0);
    ASSERT_TRUE(wall);
    EXPECT_EQ(wall->transform()->position(), (engine::Vector3{0, 0, 0})) << "a cell's marker is on the cell's world point";
    // The marker refers to the map's own cell, not to a copy of it.
    EXPECT_EQ(wall->node, source.At(0, 0));
    // A house cell that is a ghost's start takes that ghost's colour, as (8, 12) does for Inky;
    // (8, 11) has no owner and takes the house colour.
    const struct {
        engine::Vector2Int cell;
        engine::Color color;
    } tints[] = {{{0, 0}, NodeInfo::WALL_COLOR},   {{8, 12}, NodeInfo::INKY_COLOR},    {{9, 11}, NodeInfo::CLYDE_COLOR},
                 {{9, 14}, engine::Color::White()}, {{1, 19}, NodeInfo::PELLET_COLOR}, {{8, 11}, NodeInfo::HOUSE_COLOR}};
    for (const auto& t : tints) {
        NodeInfo* marker = edits.MarkerAt(t.cell.x, t.cell.y);
        ASSERT_TRUE(marker);
        EXPECT_EQ(marker->Sprite()->color, t.color) << t.cell.x << "," << t.cell.y;
    }
    NodeInfo* tunnel = edits.MarkerAt(0, 12);
    ASSERT_TRUE(tunnel && tunnel->teleportDesination);
    // The link leads to the game object of the destination's marker, here from the left end of row
    // 12 to column 18.
    EXPECT_EQ(tunnel->teleportDesination.Get(), edits.MarkerAt(18, 12)->gameObject);
    EXPECT_FALSE(edits.MarkerAt(1, 12)->teleportDesination);
}

TEST_F(Authoring, AnEditedMarkerIsTintedByItsKindAndAFlashGoesBackToWhite) {
    PacmanMap source = Parse(ShippedText("map1.json"));
    Spawn(source);
    MazeMarkerEdits edits = Edits();
    NodeInfo* marker = edits.MarkerAt(1, 1);
    std::string error;
    // The steps run in order on one marker, each starting from what the last one left. Removing
    // the teleport brings Pinky's colour back, so setting it must not have erased the ghost's
    // start.
    const struct {
        std::function<bool()> edit;
        engine::Color color;
    } steps[] = {
        {[&] { return edits.Retype(1, 1, 'o', error); }, NodeInfo::PELLET_COLOR},
        {[&] { return edits.Retype(1, 1, 'p', error); }, NodeInfo::PINKY_COLOR},  // a ghost's start before a pellet
        {[&] { return edits.SetTeleport(1, 1, engine::Vector2Int{17, 1}, error); }, NodeInfo::TELEPORT_COLOR},  // a teleport before all
        {[&] { return edits.SetTeleport(1, 1, std::nullopt, error); }, NodeInfo::PINKY_COLOR},
        {[&] { return edits.Retype(1, 1, '.', error); }, engine::Color::White()},
    };
    for (const auto& step : steps) {
        ASSERT_TRUE(step.edit()) << error;
        EXPECT_EQ(marker->Sprite()->color, step.color);
    }
    // A ghost has one start: giving Pinky's to (1, 1) took it from (10, 12).
    EXPECT_EQ(edits.MarkerAt(10, 12)->ghostHouseOwner, GhostName::None) << "Pinky's earlier start";
    // 'T' is not a cell letter that Retype takes; teleports go through SetTeleport, which also
    // needs a destination.
    EXPECT_FALSE(edits.Retype(1, 1, 'T', error));
    EXPECT_FALSE(edits.Retype(40, 1, '.', error));
    // The text belongs to the latest failure, the one for column 40, which lies beyond the grid.
    EXPECT_EQ(error, "no marker on cell (40, 1)");

    marker->Flash();
    EXPECT_EQ(marker->Sprite()->color, engine::Color(1, 0, 0, 1));
    // Four ticks of 0.05 s let 0.2 s pass, by which time the flash must be over. The last step
    // made this cell a plain path, so white is also the tint of its kind.
    for (int i = 0; i < 4; ++i) runtime.Tick(0.05f);
    EXPECT_EQ(marker->Sprite()->color, engine::Color::White());
}

// One change to the markers of the first shipped map, and what it makes of the cells.
struct MarkerChange {
    const char* name;
    // Returns false and fills the string when the edit is refused.
    std::function<bool(MazeMarkerEdits&, std::string&)> edit;
    std::function<void(PacmanMap&)> expected;  // applied to the original map
};

class AChangedMarker : public Authoring, public ::testing::WithParamInterface<MarkerChange> {};

TEST_P(AChangedMarker, ComesBackChanged) {
    const std::string text = ShippedText("map1.json");
    PacmanMap source = Parse(text);
    Spawn(source);
    MazeMarkerEdits edits = Edits();
    std::string error;
    ASSERT_TRUE(GetParam().edit(edits, error)) << error;
    const PacmanMap back = ReadBack(source);
    PacmanMap expected = Parse(text);
    GetParam().expected(expected);
    // All cells are compared, so an edit that also disturbs a cell it should leave alone fails as
    // well.
    ExpectSameCells(back, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Maze, AChangedMarker,
    ::testing::Values(
        MarkerChange{"AWallOpened", [](MazeMarkerEdits& e, std::string& err) { return e.Retype(2, 17, '.', err); },
                     [](PacmanMap& m) { m.At(2, 17)->passable = true; }},
        MarkerChange{"APathWalledUp", [](MazeMarkerEdits& e, std::string& err) { return e.Retype(1, 1, '#', err); },
                     [](PacmanMap& m) { m.At(1, 1)->passable = false; }},
        MarkerChange{"APowerPelletAdded", [](MazeMarkerEdits& e, std::string& err) { return e.Retype(1, 1, 'o', err); },
                     [](PacmanMap& m) { m.At(1, 1)->hasPowerUpPellet = true; }},
        MarkerChange{"AGhostHomeMoved", [](MazeMarkerEdits& e, std::string& err) { return e.Retype(8, 11, 'b', err); },
                     [](PacmanMap& m) {
                         // Moving a start changes two cells: (8, 11) gains Blinky and (9, 12) must
                         // lose him, since a ghost has a single start.
                         m.At(9, 12)->ghostHouseOwner = GhostName::None;
                         m.At(8, 11)->ghostHouseOwner = GhostName::Blinky;
                     }},
        MarkerChange{"AScatterCellMoved", [](MazeMarkerEdits& e, std::string& err) { return e.MoveScatter(GhostName::Pinky, 2, 20, err); },
                     [](PacmanMap& m) {
                         m.At(1, 20)->scatterDestinationOwner = GhostName::None;
                         m.At(2, 20)->scatterDestinationOwner = GhostName::Pinky;
                     }},
        MarkerChange{"ATeleportAdded",
                     [](MazeMarkerEdits& e, std::string& err) { return e.SetTeleport(1, 1, engine::Vector2Int{17, 1}, err); },
                     [](PacmanMap& m) {
                         // A teleport is one-way: (17, 1) is only the destination and is expected
                         // to stay as it was.
                         m.At(1, 1)->isTeleportNode = true;
                         m.At(1, 1)->teleportDestinationCoordinate = {17, 1};
                     }},
        MarkerChange{"ATeleportRemoved", [](MazeMarkerEdits& e, std::string& err) { return e.SetTeleport(0, 12, std::nullopt, err); },
                     [](PacmanMap& m) { m.At(0, 12)->isTeleportNode = false; }},
        MarkerChange{"TwoMarkersTradePlaces", [](MazeMarkerEdits& e, std::string& err) { return e.Move(1, 19, 1, 18, err); },
                     [](PacmanMap& m) {
                         // The markers swap cells, so neither cell is left without one: the pellet
                         // goes down to (1, 18) and the plain path up to (1, 19).
                         m.At(1, 19)->hasPowerUpPellet = false;
                         m.At(1, 18)->hasPowerUpPellet = true;
                     }}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(Authoring, AMarkerOffItsCentreReadsIntoTheCellItStandsIn) {
    PacmanMap source = Parse(ShippedText("map1.json"));
    Spawn(source);
    NodeInfo* pellet = Edits().MarkerAt(1, 19);
    NodeInfo* path = Edits().MarkerAt(1, 18);
    // With the holder at -0.5, the two markers stand at world (1.9, 18.1) and (1.1, 19.9); the
    // whole parts are the cells expected below.
    pellet->transform()->localPosition = {2.4f, 18.6f, 0};  // within cell (1, 18), whose own marker goes
    path->transform()->localPosition = {1.6f, 20.4f, 0};    // to (1, 19)
    const PacmanMap back = ReadBack(source);
    // Cells are stored row after row, so (x, y) is at y * width + x.
    EXPECT_TRUE(back.flattenedNodeArray[static_cast<std::size_t>(18 * back.width + 1)].hasPowerUpPellet);
    EXPECT_FALSE(back.flattenedNodeArray[static_cast<std::size_t>(19 * back.width + 1)].hasPowerUpPellet);
    // Each of the two cells still holds exactly one marker, so the reader has nothing to report.
    EXPECT_FALSE(log.Contains("PacmanMapReader"));
}

TEST_F(Authoring, AMarkerMovedOutsideTheGridIsLeftOutAndNamed) {
    PacmanMap source = Parse(ShippedText("map1.json"));
    Spawn(source);
    NodeInfo* corner = Edits().MarkerAt(0, 0);
    // World x becomes -3.5, left of column 0.
    corner->transform()->localPosition = {-3, 0.5f, 0};
    const PacmanMap back = ReadBack(source);
    // Losing a corner marker must not shrink the map; the remaining markers still span its full
    // width.
    EXPECT_EQ(back.width, source.width);
    EXPECT_TRUE(log.Contains("lies outside the grid and is left out"));
    // One stray marker gives two messages: one for the marker itself and one for the cell it left
    // empty.
    EXPECT_TRUE(log.Contains("no marker on cell (0, 0)"));
    // The source has a wall on this cell, so a passable result can only come from the default for
    // an empty cell.
    EXPECT_TRUE(back.flattenedNodeArray[0].passable) << "a cell without a marker reads as a path";
}

// What the file format cannot hold, or the game would refuse, is not written.
struct Unwritable {
    const char* name;
    std::function<void(PacmanMap&)> spoil;
    // A part of the expected message, not necessarily all of it.
    const char* problem;
};

class AnUnwritableMap : public ::testing::TestWithParam<Unwritable> {};

TEST_P(AnUnwritableMap, IsRefusedWithTheCellNamed) {
    PacmanMap map = Parse(ShippedText("map1.json"));
    GetParam().spoil(map);
    std::vector<std::string> problems;
    EXPECT_FALSE(MazeMapWriter::Write(map, problems));
    ASSERT_FALSE(problems.empty());
    bool found = false;
    // The writer may list several problems, so the expected one can be anywhere among them; the
    // failure text shows only the first.
    for (const auto& p : problems) found = found || p.find(GetParam().problem) != std::string::npos;
    EXPECT_TRUE(found) << "got: " << problems.front();
}

// The first two cases fail because a cell is written as a single letter and these combinations
// have none. The scatter cases fail because each ghost needs exactly one such cell: Pinky's is
// already at (1, 20), and (1, 1) is Clyde's only one.
INSTANTIATE_TEST_SUITE_P(
    Maze, AnUnwritableMap,
    ::testing::Values(Unwritable{"APelletOnAWall", [](PacmanMap& m) { m.At(0, 0)->hasPowerUpPellet = true; },
                                 "cell (0, 0): a map file has no letter for wall, power pellet"},
                      Unwritable{"AGhostStartOutsideTheHouse", [](PacmanMap& m) { m.At(1, 1)->ghostHouseOwner = GhostName::Pinky; },
                                 "cell (1, 1): a map file has no letter for Pinky's start outside the house"},
                      Unwritable{"TwoScatterCellsForOneGhost", [](PacmanMap& m) { m.At(2, 20)->scatterDestinationOwner = GhostName::Pinky; },
                                 "cell (2, 20): a second scatter cell for Pinky"},
                      Unwritable{"NoScatterCellForClyde", [](PacmanMap& m) { m.At(1, 1)->scatterDestinationOwner = GhostName::None; },
                                 "no scatter cell for Clyde"},
                      Unwritable{"ATeleportIntoAWall",
                                 [](PacmanMap& m) {
                                     // The cell named in the problem is the destination (0, 0), a
                                     // wall, and not the teleport's own cell (1, 1).
                                     m.At(1, 1)->isTeleportNode = true;
                                     m.At(1, 1)->teleportDestinationCoordinate = {0, 0};
                                 },
                                 "teleport destination cell (0, 0)"}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
