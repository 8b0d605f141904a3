/*
 * Drives the maze's game manager through its scatter and chase schedule, frights, ghost scoring,
 * jade payout and win. The fixture builds one small field and gives the manager a two-step
 * schedule and its scores, so a test only has to place what it needs. Time passes because a test
 * calls gm->Step itself; the last test also ticks the runtime, to let the pause after an eaten
 * ghost run out.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "tests/game/arcade/maze/MazeFixture.h"

namespace {

constexpr float STEP = 1.0f / 60;

const std::vector<std::string> FIELD = {
    "#########",
    "#.......#",
    "#.......#",
    "#.......#",
    "#SEbpic.#",
};

class GameManager : public MazeFixture {
protected:
    // The manager is given this object's address in SetUp, so it has to be a member that lives as
    // long as the test, not a local of SetUp.
    PacmanDifficulty difficulty{"D", {{GhostState::Scatter, 7}, {GhostState::Chase, 20}}};
    void SetUp() override {
        Build(FIELD);
        gm->difficulty = &difficulty;
        gm->currentGhostState = GhostState::Scatter;
        // The base and the running score start equal, so the first ghost pays 200. The bonus of
        // 100 then makes the second pay 300.
        gm->ghostEatenBaseScore = gm->currentGhostEatenScore = 200;
        gm->ghostEatenConsecutiveBonusScore = 100;
    }
    void Seconds(float s) {
        // Adding a half rounds to the nearest step: 5.9 seconds give 354 steps even if the float
        // quotient comes out slightly below that.
        for (int i = 0, n = static_cast<int>(s / STEP + 0.5f); i < n; ++i) gm->Step(STEP);
    }
};

TEST_F(GameManager, AFrightResumesTheStepInForceWithTheTimeItHadLeft) {
    Seconds(3);
    gm->ChangeGhostState(GhostState::Frightened);
    // The fright lasts six seconds, so 5.9 is inside it and 6.1 is past it. The extra 0.1 already
    // counts towards the four seconds of scatter left: 3.8 more makes 3.9, still scatter, and the
    // last 0.3 makes 4.2, which is chase.
    Seconds(5.9f);
    EXPECT_EQ(gm->currentGhostState, GhostState::Frightened);
    Seconds(0.2f);
    EXPECT_EQ(gm->currentGhostState, GhostState::Scatter);
    Seconds(3.8f);
    EXPECT_EQ(gm->currentGhostState, GhostState::Scatter);
    Seconds(0.3f);
    EXPECT_EQ(gm->currentGhostState, GhostState::Chase) << "four seconds of scatter were left";
    Seconds(60);
    EXPECT_EQ(gm->currentGhostState, GhostState::Chase) << "the last step stays";
}

TEST_F(GameManager, ASecondPowerPelletRestartsTheFrightWithoutTurningFrightenedGhostsAgain) {
    Ghost* outside = PlaceGhost<Blinky>(4, 2, GhostState::Scatter);
    Ghost* inHouse = PlaceGhost<Pinky>(4, 0, GhostState::Scatter);
    Ghost* eaten = PlaceGhost<Inky>(2, 2, GhostState::Eaten);
    gm->ChangeGhostState(GhostState::Frightened);
    EXPECT_EQ(outside->ghostState, GhostState::Frightened);
    EXPECT_EQ(inHouse->ghostState, GhostState::Scatter) << "ghosts in the house keep their state";
    EXPECT_EQ(eaten->ghostState, GhostState::Eaten);
    Seconds(4);
    // Home and out again meanwhile: now chasing, outside the house.
    eaten->ghostState = GhostState::Chase;
    outside->previousNode = nullptr;
    Node* outsideNext = outside->nextNode;
    gm->ChangeGhostState(GhostState::Frightened);
    EXPECT_EQ(eaten->ghostState, GhostState::Frightened);
    EXPECT_EQ(outside->nextNode, outsideNext) << "an already frightened ghost does not reverse again";
    // Counted from the first pellet this is 9.9 seconds, so only a restarted fright can still be
    // running.
    Seconds(5.9f);
    EXPECT_EQ(gm->currentGhostState, GhostState::Frightened) << "the six seconds started again";
    Seconds(0.2f);
    EXPECT_EQ(gm->currentGhostState, GhostState::Scatter);
}

TEST_F(GameManager, GhostPointsRiseWithinTheBonusWindowAndFallBackAfterIt) {
    Ghost* ghost = PlaceGhost<Blinky>(4, 2, GhostState::Frightened);
    gm->OnGhostEaten(ghost);
    EXPECT_EQ(gm->currentScore, 200);
    Seconds(4);
    gm->OnGhostEaten(ghost);
    EXPECT_EQ(gm->currentScore, 200 + 300);
    Seconds(10);
    gm->OnGhostEaten(ghost);
    EXPECT_EQ(gm->currentScore, 200 + 300 + 200);
}

TEST_F(GameManager, TheJadeIsHalfTheScoreRoundedDown) {
    const struct {
        int score, jade;
    } cases[] = {{1235, 617}, {0, 0}, {1, 0}, {2000, 1000}};
    for (const auto& c : cases) {
        gm->currentScore = c.score;
        EXPECT_EQ(gm->GetJadeRewardAmount(), c.jade) << c.score;
    }
}

TEST_F(GameManager, EatingAGhostAndTheLastPelletTogetherLeavesTheWonGameStopped) {
    PlacePlayer(4, 2, MoveDirection::Left);
    PlaceGhost<Blinky>(4, 2, GhostState::Frightened);
    engine::GameObject* pellet = engine::CreateGameObject("Pellet");
    pellet->tag = PacmanGameManager::PELLET_TAG;
    gm->pellets = {pellet};
    gm->highscoreKey = "Fixture_Highscore";
    // The pellet sits on the player's cell: one step's contacts eat the ghost, then the pellet.
    pellet->transform()->SetPosition(At(4, 2)->GetWorldPosition());
    // A step of zero length checks the contacts without moving time on. The list holds one pellet,
    // so eating it wins.
    gm->Step(0);
    ASSERT_TRUE(gm->Won());
    // Ninety ticks are 1.5 seconds, longer than the one-second eat pause, so its end falls inside
    // this loop.
    for (int i = 0; i < 90; ++i) runtime.Tick(STEP);
    EXPECT_EQ(engine::Time::timeScale, 0) << "the eat pause does not restart a finished game";
}

}  // namespace
