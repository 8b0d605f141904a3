/*
 * Checks the animator's state machine and the timeline by stepping them by hand with Advance, so
 * no real time or frame loop is involved. The fixture builds one object with a recording target
 * and an animator holding three states, Idle, Move and Gone, linked by triggers and an exit
 * transition. Each test moves time or sets triggers, then reads the current state and what the
 * target was last given. The timeline test adds its own component and a second object to that
 * setup.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/anim/Timeline.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"

using namespace engine;

namespace {
// Stands in for a visible component by remembering the last sprite and alpha it received. Alpha
// starts at -1, outside the 0 to 1 range of the fade, so a value that was never written shows up.
// Other property names are ignored.
struct Picture : Component, IAnimationTarget {
    std::string sprite;
    float alpha = -1;
    void SetAnimatedSprite(const std::string& s) override { sprite = s; }
    void SetAnimatedProperty(const std::string& p, float v) override {
        if (p == "alpha") alpha = v;
    }
};

// The frames share the clip's length evenly: Move has four in 1 s, so each lasts 0.25 s and 0.55 s
// shows index 2.
AnimationClip Frames(const std::string& name, std::vector<std::string> frames, float length, bool loop) {
    AnimationClip c;
    c.name = name;
    c.spriteFrames = std::move(frames);
    c.length = length;
    c.loop = loop;
    return c;
}

class AnimTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The scene registry is static and outlives a test, so it is emptied before the one scene
        // is registered as index 0. That scene is loaded before any object is created.
        SceneManager::ClearRegistry();
        SceneManager::Register("Gacha", [](Scene&) {});
        SceneManager::LoadSceneNow(0);
        go = CreateGameObject("train");
        picture = go->AddComponent<Picture>();
        animator = go->AddComponent<Animator>();
        animator->AddState("Idle", Frames("Idle", {"idle0", "idle1"}, 1, true));
        animator->AddState("Move", Frames("Move", {"move0", "move1", "move2", "move3"}, 1, false));
        animator->AddState("Gone", Frames("Gone", {"gone"}, 1, true));
        animator->AddTransition("Idle", "Move", "Move");
        // An exit transition names no trigger; reaching the end of the clip fires it, which is why
        // Move doesn't loop.
        animator->AddExitTransition("Move", "Gone");
        animator->AddTransition("", "Idle", "Reset");
        animator->Play("Idle");
    }
    Runtime runtime;
    // Plain pointers that the fixture never deletes.
    GameObject* go = nullptr;
    Picture* picture = nullptr;
    Animator* animator = nullptr;
};

// One step of a running sequence. The rows act on the same animator, so each begins at the state
// and clip time the previous one left.
struct StepCase {
    const char* trigger;  // set before the step, or empty
    float dt;
    const char* state;
    const char* sprite;
};
}  // namespace

// The times add up within a state. Idle reaches 0.6 s (second of two frames), then 1.2 s, which
// wraps to 0.2 s and the first frame. Move reaches 0.55 s, then 1.05 s, past its 1 s length, and
// leaves for Gone.
TEST_F(AnimTest, TriggersAndClipEndsDriveTheStatesInOrder) {
    const std::vector<StepCase> steps{
        {"", 0.6f, "Idle", "idle1"},      // looping clip, second half
        {"", 0.6f, "Idle", "idle0"},      // wrapped round
        {"Nothing", 0.1f, "Idle", "idle0"},  // an unknown trigger changes nothing
        {"Move", 0.0f, "Move", "move0"},  // trigger taken at once
        {"", 0.55f, "Move", "move2"},
        {"", 0.5f, "Gone", "gone"},       // the clip ended: exit transition
        {"Reset", 0.0f, "Idle", "idle0"}, // from any state
    };
    for (const auto& s : steps) {
        if (*s.trigger) animator->SetTrigger(s.trigger);
        // Triggers are acted on here, even with a step of 0, and not inside SetTrigger.
        animator->Advance(s.dt);
        EXPECT_EQ(animator->currentState(), s.state) << "after trigger '" << s.trigger << "' and " << s.dt << " s";
        EXPECT_EQ(picture->sprite, s.sprite);
    }
}

TEST_F(AnimTest, TriggerSetInAStateWithoutItsTransitionWaitsToBeUsed) {
    animator->Play("Gone");
    animator->SetTrigger("Move");
    animator->Advance(0.1f);
    EXPECT_EQ(animator->currentState(), "Gone");
    animator->SetTrigger("Reset");
    // A single Advance takes one transition: Reset leads to Idle although Move is also set, and
    // Move has to wait for the next call.
    animator->Advance(0.0f);
    EXPECT_EQ(animator->currentState(), "Idle");
    animator->Advance(0.0f);  // the kept "Move" trigger now applies
    EXPECT_EQ(animator->currentState(), "Move");
}

TEST_F(AnimTest, SpeedZeroHoldsTheFrameAndReenablingRestartsInTheDefaultState) {
    animator->SetTrigger("Move");
    animator->Advance(0);
    animator->speed = 0;
    // Five seconds at normal speed would have run the 1 s clip out and moved on to Gone.
    animator->Advance(5);
    EXPECT_EQ(picture->sprite, "move0");
    animator->speed = 1;
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_EQ(animator->currentState(), "Idle");
    EXPECT_FALSE(animator->IsTriggerSet("Move"));
}

TEST_F(AnimTest, PropertyTracksBlendLinearlyBetweenKeys) {
    AnimationClip fade;
    fade.length = 1;
    fade.loop = false;
    // Keys are time and value. At 0.25 s alpha is halfway from 0 to 1, so 0.5; at 0.75 s it is
    // halfway from 1 back to 0.5, so 0.75. Beyond the end the last key's 0.5 holds, as the clip
    // doesn't loop.
    fade.tracks.push_back({"alpha", {{0, 0}, {0.5f, 1}, {1, 0.5f}}});
    animator->AddState("Fade", fade);
    animator->Play("Fade");
    animator->Advance(0.25f);
    EXPECT_FLOAT_EQ(picture->alpha, 0.5f);
    animator->Advance(0.5f);
    EXPECT_FLOAT_EQ(picture->alpha, 0.75f);
    animator->Advance(2);
    EXPECT_FLOAT_EQ(picture->alpha, 0.5f);
}

TEST_F(AnimTest, TimelineRewoundMidPlayShowsItsFirstFrameAgainAndEndsOnce) {
    auto* director = go->AddComponent<Timeline>();
    auto* door = CreateGameObject("door");
    door->SetActive(false);
    director->AddActivation(0.5f, 1.5f, door);
    int ends = 0;
    // The count is never reset, so the explicit Stop and the later run to the end must give one
    // notification between them.
    director->stopped.Subscribe([&] { ++ends; });
    director->Play();
    director->Advance(0.75f);
    EXPECT_TRUE(door->activeSelf());
    director->Pause();
    director->Advance(10);
    EXPECT_DOUBLE_EQ(director->time(), 0.75);
    // The skip: back to 0, stopped, evaluated.
    director->SetTime(0);
    director->Stop();
    // Applies the state for time 0 to the scene. The door's activation starts at 0.5 s, so it must
    // be off again.
    director->EvaluateNow();
    EXPECT_FALSE(door->activeSelf());
    EXPECT_FALSE(director->playing());
    director->Play();
    director->Advance(1.0f);
    director->Advance(1.0f);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(door->activeSelf());
}
