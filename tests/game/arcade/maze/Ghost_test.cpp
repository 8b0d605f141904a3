/*
 * Checks how maze ghosts choose a target, a next cell and a speed in each state, using small mazes
 * written as text. A test builds the maze, places the player and ghosts it needs, sets cell
 * pointers and state by hand, and then calls one decision method or Step. The results are read
 * from targetNode, nextNode and previousNode. Cells are (x, y) with y counted upwards, so the last
 * text row is y = 0.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/game/arcade/maze/MazeFixture.h"
#include "tests/support/LogCapture.h"

namespace {

// 21 x 21 open cells; the house letters, start and entrance sit in the bottom row, out of the way.
std::vector<std::string> OpenField() {
    // The last string is y = 0, and its letter b at index 15 puts Blinky's house cell at (15, 0).
    std::vector<std::string> rows(21, std::string(21, '.'));
    rows[20] = ".............SEbpic..";
    return rows;
}

enum class Kind { Blinky, Pinky, Inky, Clyde };

struct ChaseCase {
    const char* name;
    Kind kind;
    engine::Vector2Int player;
    MoveDirection direction;
    engine::Vector2Int blinky;  // Inky's partner
    // This decides the outcome for Clyde: at (0, 10) it is 10 cells from a player on (10, 10) and
    // chases, while at (1, 10) it is 9 away and heads for (0, 0).
    engine::Vector2Int ghost;   // where the chasing ghost itself is
    engine::Vector2Int expected;
};

class ChaseTargets : public MazeFixture, public ::testing::WithParamInterface<ChaseCase> {};

TEST_P(ChaseTargets, EachGhostAimsByItsOwnRule) {
    const ChaseCase& c = GetParam();
    Build(OpenField());
    PlacePlayer(c.player.x, c.player.y, c.direction);
    // Inky's target is worked out from Blinky's cell, so a Blinky must be in the maze before the
    // target is asked for.
    if (c.kind == Kind::Inky) PlaceGhost<Blinky>(c.blinky.x, c.blinky.y);
    Ghost* ghost = nullptr;
    switch (c.kind) {
        case Kind::Blinky: ghost = PlaceGhost<Blinky>(c.ghost.x, c.ghost.y); break;
        case Kind::Pinky: ghost = PlaceGhost<Pinky>(c.ghost.x, c.ghost.y); break;
        case Kind::Inky: ghost = PlaceGhost<Inky>(c.ghost.x, c.ghost.y); break;
        case Kind::Clyde: ghost = PlaceGhost<Clyde>(c.ghost.x, c.ghost.y); break;
    }
    ghost->FindChaseTarget();
    ASSERT_NE(ghost->targetNode, nullptr);
    EXPECT_EQ(ghost->targetNode->GridPosition(), c.expected);
}

// Pinky aims four cells ahead, and four to the left as well when the player faces up or down: (10,
// 10) facing up gives (6, 14). Inky takes the same point and goes as far again beyond it as Blinky
// is short of it. With the player on (10, 10) facing right the point is (14, 10); from Blinky on
// (12, 8) that is a step of (2, 2), so the target is (16, 12). Results off the grid are clamped to
// 0 and 20, so a player on (2, 5) facing left gives x = 0 and not -2.
INSTANTIATE_TEST_SUITE_P(
    Maze, ChaseTargets,
    ::testing::Values(ChaseCase{"BlinkyThePlayersCell", Kind::Blinky, {10, 10}, MoveDirection::Up, {}, {5, 5}, {10, 10}},
                      ChaseCase{"PinkyUpAlsoLeft", Kind::Pinky, {10, 10}, MoveDirection::Up, {}, {5, 5}, {6, 14}},
                      ChaseCase{"PinkyDownAlsoLeft", Kind::Pinky, {10, 10}, MoveDirection::Down, {}, {5, 5}, {6, 6}},
                      ChaseCase{"PinkyLeftClamped", Kind::Pinky, {2, 5}, MoveDirection::Left, {}, {5, 5}, {0, 5}},
                      ChaseCase{"PinkyRight", Kind::Pinky, {10, 10}, MoveDirection::Right, {}, {5, 5}, {14, 10}},
                      ChaseCase{"PinkyRightClamped", Kind::Pinky, {18, 3}, MoveDirection::Right, {}, {5, 5}, {20, 3}},
                      ChaseCase{"InkyDoublesBlinkyToAhead", Kind::Inky, {10, 10}, MoveDirection::Right, {12, 8}, {5, 5}, {16, 12}},
                      ChaseCase{"InkyFromPinkysUpPoint", Kind::Inky, {10, 10}, MoveDirection::Up, {10, 10}, {5, 5}, {2, 18}},
                      ChaseCase{"InkyClampedToTheGrid", Kind::Inky, {18, 18}, MoveDirection::Right, {0, 0}, {5, 5}, {20, 20}},
                      ChaseCase{"ClydeFarChases", Kind::Clyde, {10, 10}, MoveDirection::Left, {}, {0, 10}, {10, 10}},
                      ChaseCase{"ClydeNearScatters", Kind::Clyde, {10, 10}, MoveDirection::Left, {}, {1, 10}, {0, 0}}),
    [](const auto& param) { return std::string(param.param.name); });

struct ModeCase {
    const char* name;
    GhostState state;
    bool inHouse;
    // Nodes exist only once the maze is built, so a row names its target and the test turns the
    // name into a node.
    const char* expected;  // "scatter", "start", "kept", "entrance" or "player"
};

class TargetByMode : public MazeFixture, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(TargetByMode, TheStateChoosesTheTarget) {
    const ModeCase& c = GetParam();
    Build(OpenField());
    PlacePlayer(10, 10, MoveDirection::Left);
    // Blinky's house cell is (15, 0); outside, it stands at (5, 5) with its start cell elsewhere.
    Ghost* ghost = c.inHouse ? PlaceGhost<Blinky>(15, 0, c.state) : PlaceGhost<Blinky>(5, 5, c.state);
    if (!c.inHouse) ghost->startNode = At(15, 0);
    Node* kept = At(3, 3);
    // A marker set before the step: the frightened row must leave it alone, and the other rows
    // must replace it.
    ghost->targetNode = kept;
    // With no time passing, the step makes its choice for the cell the ghost was placed on.
    ghost->Step(0);
    const std::string expected = c.expected;
    Node* want = expected == "scatter" ? ghost->scatterTargetNode
                 : expected == "start" ? ghost->startNode
                 : expected == "entrance" ? ghost->ghostHouseEntranceTarget
                 : expected == "player" ? At(10, 10)
                                        : kept;
    EXPECT_EQ(ghost->targetNode, want);
}

INSTANTIATE_TEST_SUITE_P(Maze, TargetByMode,
                         ::testing::Values(ModeCase{"Scatter", GhostState::Scatter, false, "scatter"},
                                           ModeCase{"Chase", GhostState::Chase, false, "player"},
                                           ModeCase{"FrightenedKeepsItsTarget", GhostState::Frightened, false, "kept"},
                                           ModeCase{"EatenGoesHome", GhostState::Eaten, false, "start"},
                                           ModeCase{"ScatterInTheHouseLeavesByTheEntrance", GhostState::Scatter, true, "entrance"},
                                           ModeCase{"ChaseInTheHouseLeavesByTheEntrance", GhostState::Chase, true, "entrance"}),
                         [](const auto& param) { return std::string(param.param.name); });

using GhostChoice = MazeFixture;

// From (2, 2) both the left cell (1, 2) and the lower cell (2, 1) are one away from the target (1,
// 1), so only the tie rule decides.
TEST_F(GhostChoice, ALeftAndALowerCellAtTheSameDistanceGiveLeft) {
    Build({"#######",
           "#.....#",
           "#.....#",
           "#.....#",
           "#SEbpic"});
    Ghost* ghost = PlaceGhost<Blinky>(2, 2);
    ghost->targetNode = At(1, 1);
    ghost->scatterTargetNode = At(1, 1);
    EXPECT_EQ(ghost->CalculateNextMoveDirection(), MoveDirection::Left);
    EXPECT_EQ(ghost->nextNode, At(1, 2));
    EXPECT_EQ(ghost->previousNode, At(2, 2));
}

TEST_F(GhostChoice, OutsideTheHouseOnlyAnEatenGhostTakesAHouseCell) {
    // Corridor along y = 2 over a house cell at (3, 1); the target lies beyond the house.
    Build({"#######",
           "#.....#",
           "##.-.##",
           "#SEbpic"});
    Ghost* ghost = PlaceGhost<Blinky>(3, 2, GhostState::Scatter);
    ghost->previousNode = At(2, 2);
    // The house cell (3, 1) is one away from this target and the open cell (4, 2) is further, so
    // by distance alone the house would win. The first check therefore fails if the state is not
    // considered.
    ghost->targetNode = At(3, 0);
    ghost->CalculateNextMoveDirection();
    EXPECT_NE(ghost->nextNode, At(3, 1)) << "a scattering ghost keeps out of the house";

    ghost->ghostState = GhostState::Eaten;
    // The first decision moved both pointers, so they are put back to give the eaten ghost the
    // same choice.
    ghost->previousNode = At(2, 2);
    ghost->nextNode = ghost->currentNode;
    ghost->CalculateNextMoveDirection();
    EXPECT_EQ(ghost->nextNode, At(3, 1)) << "an eaten ghost goes in";
}

TEST_F(GhostChoice, ADeadEndLogsAndKeepsItsCells) {
    Build({"#######",
           "#.#...#",
           "#SEbpic"});
    // (1, 1) is closed on every side but the way it came, from the start cell below.
    Ghost* ghost = PlaceGhost<Blinky>(1, 1);
    ghost->previousNode = At(1, 0);
    Node* next = ghost->nextNode;
    testsupport::LogCapture log;
    // Right is only the value returned when nothing was found, as (2, 1) is a wall. The unchanged
    // nextNode is what shows that no cell was chosen.
    EXPECT_EQ(ghost->CalculateNextMoveDirection(), MoveDirection::Right);
    EXPECT_TRUE(log.Contains("Something went wrong when calculating next move direction"));
    EXPECT_EQ(ghost->nextNode, next);
}

// Outside the house a scattering ghost moves at the speed it was placed with, here 7. Being in the
// house slows a chasing ghost to 3, but an eaten one keeps its 12 there.
TEST_F(GhostChoice, SpeedsFollowTheState) {
    Build(OpenField());
    Ghost* ghost = PlaceGhost<Blinky>(5, 5, GhostState::Scatter, 7);
    const struct {
        GhostState state;
        bool inHouse;
        float speed;
    } cases[] = {{GhostState::Scatter, false, 7}, {GhostState::Frightened, false, 5}, {GhostState::Eaten, false, 12}, {GhostState::Chase, true, 3},
                 {GhostState::Eaten, true, 12}};
    for (const auto& c : cases) {
        ghost->ghostState = c.state;
        ghost->currentNode = c.inHouse ? At(15, 0) : At(5, 5);
        // Kept apart from both cells used above, so an eaten ghost on (15, 0) is in the house but
        // not yet on its start cell.
        ghost->startNode = At(16, 0);
        ghost->Step(0);
        EXPECT_EQ(ghost->movementSpeed, c.speed) << NameOf(c.state) << (c.inHouse ? " in the house" : "");
    }
}

using Frightened = MazeFixture;

// Behind a ghost moving right on (5, 5) is (4, 5). Its own cell becomes the previous one, as in an
// ordinary decision.
TEST_F(Frightened, EnteringReversesIntoAnOpenCellBehind) {
    Build(OpenField());
    Ghost* ghost = PlaceGhost<Blinky>(5, 5);
    ghost->currentMoveDirection = MoveDirection::Right;
    ghost->OnFrightenedStateEnter();
    EXPECT_EQ(ghost->nextNode, At(4, 5));
    EXPECT_EQ(ghost->previousNode, At(5, 5));
}

TEST_F(Frightened, EnteringWithAWallBehindPicksAnotherOpenSide) {
    Build({"#######",
           "#.....#",
           "###.###",
           "#SEbpic"});
    Ghost* ghost = PlaceGhost<Blinky>(3, 2);  // moving down: the wall (3, 3) is behind it
    ghost->currentMoveDirection = MoveDirection::Down;
    // Several seeds are tried because a single random pick could land on an open cell by luck.
    for (int seed = 0; seed < 8; ++seed) {
        engine::Random::InitState(static_cast<uint32_t>(seed));
        ghost->OnFrightenedStateEnter();
        ASSERT_NE(ghost->nextNode, nullptr);
        EXPECT_TRUE(ghost->nextNode->passable);
        EXPECT_NE(ghost->nextNode, At(3, 3));
    }
}

TEST_F(Frightened, OnlyHouseCellsAheadMeansTurningBackNotStopping) {
    // Moving right along y = 1 into a pocket whose only way on is the house cell below.
    Build({"#######",
           "#..####",
           "##-####",
           "#SEbpic"});
    // From (2, 2) the cells to the right and above are walls and the one below belongs to the
    // house. That leaves (1, 2), where it came from, which a ghost would otherwise not return to.
    Ghost* ghost = PlaceGhost<Blinky>(2, 2, GhostState::Frightened);
    ghost->currentMoveDirection = MoveDirection::Right;
    ghost->previousNode = At(1, 2);
    ghost->nextNode = ghost->currentNode;
    ghost->CalculateNextFrightenedDirection();
    EXPECT_EQ(ghost->nextNode, At(1, 2));
    EXPECT_EQ(ghost->currentMoveDirection, MoveDirection::Right) << "the direction is only set by the caller";
}

TEST_F(Frightened, AGhostJustThroughTheTunnelDoesNotFreeze) {
    Build({"#######",
           "T.....T",
           "#SEbpic"},
          R"([{"cell": [0, 1], "to": [6, 1]}, {"cell": [6, 1], "to": [0, 1]}])");
    Ghost* ghost = PlaceGhost<Blinky>(1, 1, GhostState::Scatter);
    // Aiming at the teleport cell makes the scattering ghost walk into the tunnel by itself.
    ghost->targetNode = ghost->scatterTargetNode = At(0, 1);
    ghost->currentMoveDirection = MoveDirection::Left;
    ghost->nextNode = At(0, 1);
    ghost->previousNode = At(2, 1);
    // Through the tunnel: it comes out on (6, 1) still heading left, with the grid's edge behind it.
    for (int i = 0; i < 30 && ghost->currentNode != At(6, 1); ++i) ghost->Step(1.0f / 60);
    ASSERT_EQ(ghost->currentNode, At(6, 1));
    ghost->ghostState = GhostState::Frightened;
    // Behind a ghost heading left on (6, 1) would be (7, 1), outside the seven-cell row, so it
    // cannot simply reverse. A nextNode equal to its own cell would leave it with nowhere to go.
    ghost->OnFrightenedStateEnter();
    EXPECT_NE(ghost->nextNode, ghost->currentNode);
    const engine::Vector3 before = ghost->transform()->position();
    for (int i = 0; i < 60; ++i) ghost->Step(1.0f / 60);
    EXPECT_NE(ghost->transform()->position(), before);
}

using GhostTeleport = MazeFixture;

// The two teleport cells point at each other, so a ghost sent on merely for standing on one would
// jump back and forth at every step.
TEST_F(GhostTeleport, ATeleportCellSendsItOnceAndNotBack) {
    Build({"#######",
           "T.....T",
           "#SEbpic"},
          R"([{"cell": [0, 1], "to": [6, 1]}, {"cell": [6, 1], "to": [0, 1]}])");
    Ghost* ghost = PlaceGhost<Blinky>(1, 1, GhostState::Scatter);
    ghost->previousNode = At(2, 1);
    ghost->nextNode = At(0, 1);
    ghost->transform()->SetPosition({0.4f, 1, 0});  // already nearer the teleport cell
    ghost->Step(1.0f / 60);
    EXPECT_EQ(ghost->currentNode, At(6, 1));
    EXPECT_EQ(ghost->previousNode, At(6, 1)) << "it decided from the destination at once";
    ghost->Step(1.0f / 60);
    // Being sent back would put x near 0, so a value above 5.4 shows that the ghost is still at
    // the right-hand end.
    EXPECT_GT(ghost->transform()->position().x, 5.4f) << "the destination, itself a teleport, does not send it back";
}

}  // namespace
