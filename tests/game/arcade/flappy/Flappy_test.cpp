/*
 * Plays the flappy game through injected taps and simulated time, checking the start, tilt,
 * scoring, crash and best score. Each fixture test gets its own ArcadeDriver and enters the scene
 * in SetUp, while Game and Bird look up the current objects on each call, so they stay right after
 * a reload. Where exact positions matter, tests switch gravity off or place walls by hand instead
 * of waiting for the spawner.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/physics/Collider2D.h"
#include "game/arcade/flappy/FlappyGameManager.h"
#include "game/arcade/flappy/FlappyGameOverPanel.h"
#include "game/arcade/flappy/FlappyPlayerController.h"
#include "game/arcade/flappy/FlappyWall.h"
#include "game/arcade/flappy/FlappyWallSpawner.h"
#include "game/core/FileDataHandler.h"
#include "game/scenes/FlappyScene.h"
#include "tests/game/arcade/ArcadeDriver.h"

namespace {

using DataPersistenceManager = ArcadeDriver::DataPersistenceManager;

class Flappy : public ::testing::Test {
protected:
    void SetUp() override { app.Load("Flappy"); }
    FlappyGameManager& Game() { return *FlappyGameManager::Instance; }
    FlappyPlayerController& Bird() { return *engine::SceneManager::FindObjectOfType<FlappyPlayerController>(); }
    // A full tap takes two frames, one for the press and one for the release. In the intro state
    // the press also starts the run, so tests use this to get into play.
    void Flap() {
        engine::EventSystem::InjectPointerDown({270, 480});
        app.Tick();
        engine::EventSystem::InjectPointerUp({270, 480});
        app.Tick();
    }
    // A wall whose pipe stands where the bird is, or whose gap does.
    engine::GameObject* WallAtBird(float gapOffset) {
        engine::GameObject* wall = FlappyScene::MakeWall(0);
        const engine::Vector3 bird = Bird().transform()->position();
        wall->transform()->localPosition = {bird.x + 0.2f, bird.y + gapOffset, 0};
        return wall;
    }

    ArcadeDriver app;
};

TEST(FlappyScene, IsRegisteredByNameAfterTheFourOthers) {
    ArcadeDriver app;
    RegisterGameScenes();
    // Indices count from zero, so 4 is the last of five scenes.
    EXPECT_EQ(engine::SceneManager::BuildIndexOf("Flappy"), 4);
    EXPECT_EQ(engine::SceneManager::sceneCountInBuildSettings(), 5);
}

TEST_F(Flappy, TheBirdHangsStillUntilTheFirstTapWhichStartsAndFlapsAtOnce) {
    const engine::Vector3 start = Bird().transform()->position();
    app.Wait(1);
    EXPECT_EQ(Game().GameState, FlappyGameState::Intro);
    // Exact equality is intended: the body is kinematic until the first tap, so gravity must not
    // move it at all.
    EXPECT_EQ(Bird().transform()->position().y, start.y);
    EXPECT_EQ(Bird().rb->bodyType(), engine::RigidbodyType2D::Kinematic);
    engine::EventSystem::InjectPointerDown({270, 480});
    app.Tick();
    EXPECT_EQ(Game().GameState, FlappyGameState::Playing);
    EXPECT_EQ(Bird().rb->bodyType(), engine::RigidbodyType2D::Dynamic);
    // Checked one frame after the press, before gravity has taken anything off the flap's speed.
    EXPECT_FLOAT_EQ(Bird().rb->velocity().y, Bird().jumpForce);
    engine::EventSystem::InjectPointerUp({270, 480});
    app.Wait(0.3f);
    EXPECT_GT(Bird().transform()->position().y, start.y) << "the flap lifts it";
    EXPECT_LT(Bird().rb->velocity().y, Bird().jumpForce) << "gravity slows it";
    app.Wait(0.6f);
    EXPECT_LT(Bird().rb->velocity().y, 0) << "and then it falls";
}

TEST_F(Flappy, TiltClimbsSixStepsAFrameRisingAndFallsThreeUpToFortyFive) {
    struct Case {
        float vy;
        int frames;
        float z;
    };
    FlappyPlayerController& bird = Bird();
    // Gravity is off and no frames run in the loop, so the sign of the velocity set below is the
    // only thing that decides the tilt direction.
    bird.rb->SetBodyType(engine::RigidbodyType2D::Dynamic);
    bird.rb->SetGravityScale(0);
    bird.currentRotation = {};
    // The cases build on each other, so their order matters. A step is 1.5 degrees: one rising
    // frame adds 6 x 1.5 = 9, three more reach 36, ten more stop at 45. One falling frame takes
    // off 3 x 1.5 = 4.5, giving 40.5, and forty more stop at -45.
    for (const Case c : {Case{1, 1, 9}, Case{1, 3, 36}, Case{1, 10, 45}, Case{-1, 1, 40.5f}, Case{-1, 40, -45}}) {
        bird.rb->SetVelocity({0, c.vy});
        for (int i = 0; i < c.frames; ++i) bird.HandleSpriteRotation();
        EXPECT_FLOAT_EQ(bird.currentRotation.z, c.z) << c.vy << " x " << c.frames;
        EXPECT_FLOAT_EQ(bird.sprite->localEulerAngles.z, c.z);
        EXPECT_EQ(bird.yState, c.vy > 0 ? FlappyYState::GoingUp : FlappyYState::GoingDown);
    }
}

TEST_F(Flappy, PassingAGapScoresAndTouchingAPipeEndsTheRunOnce) {
    Flap();
    // With no gravity or speed the bird hovers, so only the wall's movement decides what it meets.
    Bird().rb->SetGravityScale(0);
    Bird().rb->SetVelocity({0, 0});
    WallAtBird(0);
    app.Wait(0.3f);
    EXPECT_EQ(Game().currentScore, 1);
    EXPECT_EQ(Game().currentScoreText->text, "1");
    EXPECT_EQ(Game().GameState, FlappyGameState::Playing);

    WallAtBird(-2.5f);  // the top pipe is where the bird is
    app.Wait(0.2f);
    EXPECT_EQ(Game().GameState, FlappyGameState::Dead);
    EXPECT_EQ(Game().highscore, 1);
    // A changed score makes a second GameOver visible: if it were processed again, the best would
    // become 7.
    Game().currentScore = 7;
    Game().GameOver();
    EXPECT_EQ(Game().highscore, 1) << "a second report of the touch changed the result";
}

TEST_F(Flappy, AfterTheCrashNoWallIsSentAndTheWallsStandStill) {
    Flap();
    auto* spawner = engine::SceneManager::FindObjectOfType<FlappyWallSpawner>();
    // Waiting for a first wall ensures there is something to compare; two empty lists would match
    // without proving anything.
    ASSERT_TRUE(app.WaitFor([&] { return spawner->spawnedCount() > 0; }, 3));
    Game().GameOver();
    const int sent = spawner->spawnedCount();
    std::vector<float> xs;
    for (auto* wall : engine::SceneManager::FindObjectsOfType<FlappyWall>()) xs.push_back(wall->transform()->position().x);
    // As long as the first wall was allowed to take, so a spawner still running has time to send
    // another.
    app.Wait(3);
    EXPECT_EQ(spawner->spawnedCount(), sent);
    std::vector<float> after;
    for (auto* wall : engine::SceneManager::FindObjectsOfType<FlappyWall>()) after.push_back(wall->transform()->position().x);
    EXPECT_EQ(after, xs);
}

TEST_F(Flappy, TheBestScoreReachesTheFileAtTheNextSaveAndSurvivesARestart) {
    Flap();
    Game().currentScore = 4;
    Game().GameOver();
    EXPECT_EQ(Game().highscore, 4);
    // GameOver updates the best score in memory; the explicit save is what puts it in the file
    // that is read back next.
    ASSERT_TRUE(DataPersistenceManager::instance->SaveToLocal());
    EXPECT_EQ(supabase::QuillFramework::Scripts::SaveLoadSystem::FileDataHandler(app.dir.path(), SAVE_FILE_NAME).Load()->flappyBirdHighscore, 4);

    // Reloading makes a new game manager, so the 4 has to come from the stored record and not from
    // the old object.
    app.Load("Flappy");
    EXPECT_EQ(Game().highscore, 4);
    Flap();
    Game().currentScore = 2;
    Game().GameOver();
    EXPECT_EQ(Game().highscore, 4) << "a lower run left the best alone";
    EXPECT_EQ(engine::SceneManager::FindObjectOfType<FlappyGameOverPanel>()->bestScore->text, "Best score   4");
}

}  // namespace
