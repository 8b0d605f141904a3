/*
 * Tests how the player moves, takes input and meets ghosts and pellets on a looped maze with a
 * tunnel. Movement tests set a wished direction and call player->Step directly, while swipe and
 * key tests inject events and tick the runtime to deliver them. Contact tests put a ghost on the
 * player's cell and call CheckContacts themselves. Pacman::swipedFirstTime belongs to no single
 * player and outlives a case, so the input tests clear it before they inject anything.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/ui/EventSystem.h"
#include "tests/game/arcade/maze/MazeFixture.h"

namespace {

constexpr float STEP = 1.0f / 60;

// A wall-lined loop with a house cell in the middle corridor and a tunnel at its ends.
const std::vector<std::string> LOOP = {
    "#########",  // y = 5
    "#.......#",  // y = 4
    "#.#.#.#.#",  // y = 3
    "T...-...T",  // y = 2
    "#.#.#.#.#",  // y = 1
    "#SEbpic.#",  // y = 0
};
// Each end names the other, so the tunnel works both ways. Cells are x, y with y counted from the
// bottom row, which makes the T row y = 2 although it is the fourth string.
const char* const LOOP_TUNNEL = R"([{"cell": [0, 2], "to": [8, 2]}, {"cell": [8, 2], "to": [0, 2]}])";

class PacmanMoves : public MazeFixture {
protected:
    void SetUp() override { Build(LOOP, LOOP_TUNNEL); }
    // Leaves the player as a key press would: the direction is noted and the timer is filled, and
    // the turn itself is left to later steps.
    void Wish(MoveDirection d) {
        player->newMoveDirection = d;
        player->changeDirectionTimer = player->changeDirectionBufferDuration;
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) player->Step(STEP);
    }
    engine::Vector3 At3() const { return player->transform()->position(); }
};

TEST_F(PacmanMoves, AWishIntoAWallWaitsForTheFirstOpenSideNearACentre) {
    PlacePlayer(2, 4, MoveDirection::Right);
    Wish(MoveDirection::Down);  // (2, 3) is a wall
    // Six steps cover about half a cell, so three steps leave the player short of the centre of
    // (3, 4), with the wish still waiting.
    Steps(3);
    EXPECT_EQ(player->currentMoveDirection, MoveDirection::Right);
    EXPECT_GT(player->changeDirectionTimer, 0);
    Steps(30);
    EXPECT_EQ(player->currentMoveDirection, MoveDirection::Down);
    EXPECT_NEAR(At3().x, 3, 0.2f) << "taken at (3, 4), the first cell open below";
    EXPECT_LT(At3().y, 4);
}

TEST_F(PacmanMoves, AReversalIsTakenAtOnceBetweenCells) {
    PlacePlayer(2, 4, MoveDirection::Right);
    Steps(6);  // half a cell on
    // Makes sure the player really is between two centres, otherwise the test would not show that
    // a reversal needs no centre.
    ASSERT_GT(At3().x, 2.4f);
    const float x = At3().x;
    Wish(MoveDirection::Left);
    Steps(1);
    EXPECT_EQ(player->currentMoveDirection, MoveDirection::Left);
    EXPECT_LT(At3().x, x);
}

TEST_F(PacmanMoves, AWallOrAHouseCellAheadStopsItAtTheCentre) {
    const struct {
        int x, y;
        engine::Vector2 rest;
    } cases[] = {{5, 4, {7, 4}}, {1, 2, {3, 2}}};  // the east wall; the house cell (4, 2)
    for (const auto& c : cases) {
        PlacePlayer(c.x, c.y, MoveDirection::Right);
        // Two seconds would carry the player about ten cells, and both rest places are two cells
        // away, so it is the obstacle that stops it and not the end of the loop.
        Steps(120);
        EXPECT_LE(engine::Vector2::Distance(At3().XY(), c.rest), 0.1f) << c.x << "," << c.y;
        EXPECT_EQ(player->animatorSpeed, 0);
    }
}

TEST_F(PacmanMoves, ATeleportCellSendsItAcrossOnceAndItKeepsGoing) {
    PlacePlayer(1, 2, MoveDirection::Left);
    // Walking left from x = 1 can never reach x = 4, so the loop ends on the very step that
    // teleports, while x is still exactly 8. The limit of 30 ends it if the tunnel does not work.
    for (int i = 0; i < 30 && At3().x < 4; ++i) player->Step(STEP);
    EXPECT_FLOAT_EQ(At3().x, 8);
    EXPECT_EQ(player->currentNode, At(8, 2));
    // Three steps are about a quarter of a cell, which puts the player near x = 7.75. Being sent
    // back would put it near x = 0 instead.
    Steps(3);
    EXPECT_LT(At3().x, 8) << "not sent back by the destination, itself a teleport";
    EXPECT_GT(At3().x, 7);
}

// A drag and what it should wish for. The direction is compared only when the drag is recognised.
struct SwipeCase {
    const char* name;
    engine::Vector2 delta;
    bool recognised;
    MoveDirection direction;
};

class Swipes : public MazeFixture, public ::testing::WithParamInterface<SwipeCase> {};

TEST_P(Swipes, ADragOfMoreThanSixtyUnitsWishesItsMainDirection) {
    Build(LOOP, LOOP_TUNNEL);
    PlacePlayer(2, 4, MoveDirection::Left);
    Pacman::swipedFirstTime = false;
    const engine::Vector2 from{270, 300};
    engine::EventSystem::InjectPointerDown(from);
    runtime.Tick(STEP);
    engine::EventSystem::InjectPointerMove(from + GetParam().delta);
    runtime.Tick(STEP);
    // Checked while the pointer is still down, so a swipe counts during the drag and does not wait
    // for the release. The release below leaves no held pointer behind.
    EXPECT_EQ(Pacman::swipedFirstTime, GetParam().recognised);
    EXPECT_EQ(player->changeDirectionTimer > 0, GetParam().recognised);
    if (GetParam().recognised) {
        EXPECT_EQ(player->newMoveDirection, GetParam().direction);
    }
    engine::EventSystem::InjectPointerUp(from + GetParam().delta);
    runtime.Tick(STEP);
}

// The drag's length decides, not its longer side: (40, 45) is about 60.2 long and counts, while
// (60, 0) is exactly 60 and does not. The longer side then gives the direction, and equal sides go
// vertical.
INSTANTIATE_TEST_SUITE_P(Maze, Swipes,
                         ::testing::Values(SwipeCase{"SixtyIsNotEnough", {60, 0}, false, MoveDirection::Left},
                                           SwipeCase{"SixtyOneRight", {61, 0}, true, MoveDirection::Right},
                                           SwipeCase{"ShortSidesLongEnoughUp", {40, 45}, true, MoveDirection::Up},
                                           SwipeCase{"Left", {-70, 10}, true, MoveDirection::Left},
                                           SwipeCase{"Down", {10, -70}, true, MoveDirection::Down},
                                           SwipeCase{"EqualSidesGoVerticalUp", {50, 50}, true, MoveDirection::Up},
                                           SwipeCase{"EqualSidesGoVerticalDown", {-50, -50}, true, MoveDirection::Down}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(PacmanMoves, KeysWishADirectionAndTheLastInOrderWins) {
    // The order that counts is the player's own, not that of the presses: Right beats an Up
    // pressed after it, and Left beats a later Down.
    const struct {
        std::vector<SDL_Keycode> keys;
        MoveDirection direction;
    } cases[] = {{{SDLK_w}, MoveDirection::Up},    {{SDLK_UP}, MoveDirection::Up},       {{SDLK_s}, MoveDirection::Down},
                 {{SDLK_DOWN}, MoveDirection::Down}, {{SDLK_a}, MoveDirection::Left},   {{SDLK_LEFT}, MoveDirection::Left},
                 {{SDLK_d}, MoveDirection::Right}, {{SDLK_RIGHT}, MoveDirection::Right}, {{SDLK_RIGHT, SDLK_UP}, MoveDirection::Right},
                 {{SDLK_a, SDLK_s}, MoveDirection::Left}};
    PlacePlayer(2, 4, MoveDirection::Right);
    for (const auto& c : cases) {
        Pacman::swipedFirstTime = false;
        // Emptied for each case, so that a full timer afterwards can only come from this case's
        // keys.
        player->changeDirectionTimer = 0;
        for (SDL_Keycode k : c.keys) engine::EventSystem::InjectKey(k);
        runtime.Tick(STEP);
        EXPECT_EQ(player->newMoveDirection, c.direction) << SDL_GetKeyName(c.keys.front());
        EXPECT_TRUE(Pacman::swipedFirstTime);
        EXPECT_FLOAT_EQ(player->changeDirectionTimer, player->changeDirectionBufferDuration);
    }
}

using PacmanContacts = MazeFixture;

TEST_F(PacmanContacts, AFrightenedGhostIsEatenWithAOneSecondFreezeAnEatenOneIsIgnored) {
    Build(LOOP, LOOP_TUNNEL);
    engine::GameObject* picture = player->gameObject->CreateChild("Sprite");
    player->sprite = picture;
    PlacePlayer(3, 4, MoveDirection::Right);
    Ghost* ghost = PlaceGhost<Blinky>(3, 4, GhostState::Frightened);
    ghost->sprite = ghost->gameObject->CreateChild("Sprite");
    gm->ghostEatenBaseScore = gm->currentGhostEatenScore = 200;
    player->CheckContacts();
    EXPECT_EQ(ghost->ghostState, GhostState::Eaten);
    EXPECT_EQ(gm->currentScore, 200);
    EXPECT_EQ(engine::Time::timeScale, 0);
    EXPECT_FALSE(picture->activeSelf());
    EXPECT_FALSE(ghost->sprite->activeSelf());
    // The ticks before and after the change add up to 61, one more than a second holds. The pause
    // has to be counted in real time, because scaled time stands still while the time scale is 0.
    for (int i = 0; i < 59; ++i) runtime.Tick(STEP);
    EXPECT_EQ(engine::Time::timeScale, 0) << "still frozen just before a real second";
    for (int i = 0; i < 2; ++i) runtime.Tick(STEP);
    EXPECT_EQ(engine::Time::timeScale, 1);
    EXPECT_TRUE(picture->activeSelf());
    EXPECT_TRUE(ghost->sprite->activeSelf());
    // Still touching, and eaten: nothing more happens.
    player->CheckContacts();
    // An eaten ghost on the same cell neither pays a second time nor costs the player its life.
    EXPECT_EQ(gm->currentScore, 200);
    EXPECT_FALSE(gm->LifeOver());
}

TEST_F(PacmanContacts, AScatteringGhostKillsAndNothingElseIsEatenThatStep) {
    Build(LOOP, LOOP_TUNNEL);
    PlacePlayer(3, 4, MoveDirection::Right);
    PlaceGhost<Blinky>(3, 4, GhostState::Scatter);
    engine::GameObject* pellet = engine::CreateGameObject("Pellet");
    pellet->tag = PacmanGameManager::PELLET_TAG;
    pellet->transform()->SetPosition(At(3, 4)->GetWorldPosition());
    // This is the only pellet and it lies on the player's cell, so eating it would win the game.
    // No win and a score of 0 show that the contacts ended with the death.
    gm->pellets = {pellet};
    player->CheckContacts();
    EXPECT_TRUE(gm->LifeOver());
    EXPECT_FALSE(gm->Won()) << "the death came first in the step";
    EXPECT_EQ(gm->currentScore, 0);
}

}  // namespace
