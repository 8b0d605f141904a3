/*
 * Checks the cell grid first on bare nodes made by NodeGrid, then on the nodes that a parsed
 * PacmanMap stores. The first group covers distances, neighbours, reads and writes past the edge,
 * and the step from a world point to a cell. The second shows that a map's grid points at the
 * map's own nodes and that teleport links are worked out when the grid is created.
 */
#include <gtest/gtest.h>

#include "game/arcade/maze/CustomGrid.h"
#include "game/arcade/maze/MazeContent.h"
#include "game/arcade/maze/Node.h"
#include "tests/support/LogCapture.h"

namespace {

// A grid of plain nodes owned by the test.
struct NodeGrid {
    // The grid holds raw pointers, and unique_ptr keeps each node's address fixed while the vector
    // grows. This member must stay declared before grid, whose constructor is handed the callback
    // that fills it.
    std::vector<std::unique_ptr<Node>> nodes;
    Node::Grid grid;
    // These settings put cell centres on whole world units, which the WorldPoints cases rely on.
    NodeGrid(int w, int h)
        : grid(w, h, {0, 0, 0}, 1, 0, [this](Node::Grid& g, int x, int y) {
              nodes.push_back(std::make_unique<Node>(x, y, &g));
              return nodes.back().get();
          }) {}
    Node* At(int x, int y) const { return grid.GetCellValue(x, y); }
};

// For an offset of (3, 4) the Euclidean grid distance stays squared, 9 + 16 = 25, the grid
// distance is 3 + 4 = 7, and only the world distance takes the root, 5. Node::DistanceTo gives the
// squared form, so the results must not be mixed.
TEST(MazeGrid, DistancesSquaredManhattanAndWorld) {
    NodeGrid g(6, 6);
    EXPECT_EQ(g.grid.GetGridEuclideanDistance(g.At(0, 0), g.At(3, 4)), 25);
    EXPECT_EQ(g.grid.GetGridDistance(g.At(0, 0), g.At(3, 4)), 7);
    EXPECT_FLOAT_EQ(g.grid.GetWorldDistance(g.At(0, 0), g.At(3, 4)), 5);
    EXPECT_EQ(g.At(0, 0)->DistanceTo(g.At(3, 4)), 25);
}

// Comparing vectors also compares order, so a change in the order of the neighbours fails here
// even when the same cells are found.
TEST(MazeGrid, NeighboursComeUpDownRightLeftAndStopAtTheEdge) {
    NodeGrid g(4, 4);
    EXPECT_EQ(g.grid.GetNeighbours(g.At(0, 0)), (std::vector<Node*>{g.At(0, 1), g.At(1, 0)}));
    EXPECT_EQ(g.grid.GetNeighbours(g.At(1, 1)), (std::vector<Node*>{g.At(1, 2), g.At(1, 0), g.At(2, 1), g.At(0, 1)}));
    g.At(1, 2)->passable = false;
    g.At(0, 1)->isGhostHouse = true;  // house cells count as passable
    EXPECT_EQ(g.At(1, 1)->GetPassableNeighbours(), (std::vector<Node*>{g.At(1, 0), g.At(2, 1), g.At(0, 1)}));
}

TEST(MazeGrid, ReadsOutsideGiveNothingAndClampedReadsTheBorder) {
    NodeGrid g(5, 7);
    EXPECT_EQ(g.grid.GetCellValue(-1, 0), nullptr);
    EXPECT_EQ(g.grid.GetCellValue(5, 0), nullptr);
    // Each axis is clamped by itself: x = -3 becomes 0 and y = 100 becomes 6, the last row of
    // seven.
    EXPECT_EQ(g.grid.GetCellValueClamped(-3, 100), g.At(0, 6));
    testsupport::LogCapture log;
    g.grid.SetCellValue(9, 9, nullptr);
    EXPECT_TRUE(log.Contains("Invalid x = 9, y = 9 for grid of width = 5, height = 7"));
    EXPECT_NE(g.At(4, 6), nullptr);
}

struct WorldPointCase {
    float x;
    int cellX;  // -1: outside
};

class WorldPoints : public ::testing::TestWithParam<WorldPointCase> {};

// The grid is one row high and the points lie at y = 0, so only the rounding of x decides the
// cell.
TEST_P(WorldPoints, APointBelongsToTheNearestCentreHalvesToEven) {
    NodeGrid g(6, 1);
    Node* cell = g.grid.GetCellValue(engine::Vector3{GetParam().x, 0, 0});
    if (GetParam().cellX < 0)
        EXPECT_EQ(cell, nullptr);
    else
        EXPECT_EQ(cell, g.At(GetParam().cellX, 0));
}

// The 2.5 case tells the rules apart: rounding halves up would give 3, halves to even gives 2,
// while 3.5 gives 4 under both. -0.4 still rounds to cell 0, but -0.6 rounds to -1 and falls
// outside.
INSTANTIATE_TEST_SUITE_P(Maze, WorldPoints,
                         ::testing::Values(WorldPointCase{2.5f, 2}, WorldPointCase{3.5f, 4}, WorldPointCase{-0.4f, 0}, WorldPointCase{-0.6f, -1},
                                           WorldPointCase{1.49f, 1}));

// The lookup goes by the node's identity, not by its stored coordinates. Zero is also the position
// of a real cell, so the result alone does not tell a miss from cell (0, 0).
TEST(MazeGrid, GridPositionIsTheNodesOwnCellOrZero) {
    NodeGrid g(4, 4);
    EXPECT_EQ(g.grid.GetGridPosition(g.At(3, 2)), (engine::Vector2Int{3, 2}));
    Node stranger(2, 2, &g.grid);  // same coordinates, another object
    EXPECT_EQ(g.grid.GetGridPosition(&stranger), (engine::Vector2Int{0, 0}));
    testsupport::LogCapture log;
    EXPECT_EQ(g.grid.GetGridPosition(nullptr), (engine::Vector2Int{0, 0}));
    EXPECT_TRUE(log.Contains("Can't find grid position of a null gridObject"));
}

TEST(MazeGrid, DirectionTestsAndText) {
    NodeGrid g(3, 3);
    Node* c = g.At(1, 1);
    EXPECT_TRUE(g.At(1, 2)->IsUpOf(c));
    EXPECT_TRUE(g.At(1, 0)->IsDownOf(c));
    EXPECT_TRUE(g.At(0, 1)->IsLeftOf(c));
    EXPECT_TRUE(g.At(2, 1)->IsRightOf(c));
    // A diagonal cell is higher but not in the same column, so it does not count as up.
    EXPECT_FALSE(g.At(2, 2)->IsUpOf(c));
    g.At(2, 1)->passable = false;
    EXPECT_EQ(g.At(2, 1)->ToString(), "Node x: 2, y: 1, passable: False");
}

TEST(PacmanMap, TheGridHoldsTheStoredNodesAndLinksTeleports) {
    std::vector<std::string> problems;
    auto map = MazeContent::ParseMap(R"({"name": "M", "rows": ["#######", "T.....T", "#SEbpic"],
        "scatter": {"Blinky": [1, 1], "Pinky": [2, 1], "Inky": [3, 1], "Clyde": [4, 1]},
        "teleports": [{"cell": [0, 1], "to": [6, 1]}, {"cell": [6, 1], "to": [0, 1]}]})",
                                     "m.json", problems);
    ASSERT_TRUE(map) << problems.front();
    Node::Grid* grid = map->GetGrid();
    // The grid holds the addresses of the array's elements, not copies, so the array must not be
    // reallocated while the grid is in use.
    EXPECT_EQ(grid->GetCellValue(2, 1), &map->flattenedNodeArray[1 * 7 + 2]);
    EXPECT_EQ(grid->GetCellValue(0, 1)->teleportDesination, grid->GetCellValue(6, 1));
    // A stored destination outside the grid links to nothing.
    map->flattenedNodeArray[7].teleportDestinationCoordinate = {9, 9};
    // Links are set while the grid is built, so an edited destination takes effect only after a
    // rebuild. Element 7 is cell (0, 1), as 1 * 7 + 0 = 7.
    map->CreateGrid();
    EXPECT_EQ(map->grid->GetCellValue(0, 1)->teleportDesination, nullptr);
    EXPECT_EQ(map->GetGhostStartingNode(GhostName::Pinky), map->grid->GetCellValue(4, 0));
    EXPECT_EQ(map->GetGhostScatterDestination(GhostName::Inky), map->grid->GetCellValue(3, 1));
    testsupport::LogCapture log;
    EXPECT_EQ(map->GetGhostStartingNode(GhostName::None), nullptr);
    EXPECT_TRUE(log.Contains("Invalid ghost name to get starting position"));
}

// The upper 'p' is stored at 2 * 7 + 1 = 15 and the lower one at 4, so the lower one wins. The map
// has no teleport cells and leaves out the "teleports" list, which is accepted.
TEST(PacmanMap, TwoStartCellsOfOneGhostStartItOnTheFirstInStoredOrder) {
    std::vector<std::string> problems;
    auto map = MazeContent::ParseMap(R"({"name": "M", "rows": ["#p.....", "#.....#", "#SEbpic"],
        "scatter": {"Blinky": [1, 1], "Pinky": [2, 1], "Inky": [3, 1], "Clyde": [4, 1]}})",
                                     "m.json", problems);
    ASSERT_TRUE(map) << problems.front();
    // Pinky owns (1, 2) and (4, 0): the lower row is stored first.
    EXPECT_EQ(map->GetGhostStartingNode(GhostName::Pinky), &map->flattenedNodeArray[4]);
}

}  // namespace
