/*
 * Checks how tweens move values over time: easing, delays, loops, sequences, killing, and the
 * punch and shake paths. A test creates tweens on local floats or on an object's transform, then
 * ticks the Runtime, which advances them all and fires their callbacks. Time steps are picked by
 * hand, often larger than a whole loop or step, so that the handling of leftover time shows in the
 * final value. Tweens sit in one static list, which is why some tests count what is still active.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/anim/TransformTweens.h"
#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {
class TweenTest : public ::testing::Test {
protected:
    void SetUp() override {
        SceneManager::ClearRegistry();
        SceneManager::Register("Test", [](Scene&) {});
        SceneManager::LoadSceneNow(0);
        // A fixed seed makes the random directions of the shake test the same on each run.
        Random::InitState(7);
    }
    void TearDown() override { SceneManager::ClearRegistry(); }
    // Ticks in steps of dt until the given time is covered. The small margin keeps rounding in the
    // running sum from adding a tick: Run(0.5f) gives five ticks of 0.1. A time that is no
    // multiple of dt is rounded up to whole ticks.
    void Run(float seconds, float dt = 0.1f) {
        for (float t = 0; t < seconds - 1e-4f; t += dt) runtime.Tick(dt);
    }
    // Both lambdas hold v by reference, so the variable must outlive every tick in which the tween
    // still runs.
    std::shared_ptr<PropertyTween<float>> FloatTween(float& v, float end, float seconds) {
        return Tweens::To<float>([&v] { return v; }, [&v](float x) { v = x; }, end, seconds);
    }
    Runtime runtime;
};
}  // namespace

TEST_F(TweenTest, FollowsItsEaseAndLandsExactlyOnTheEnd) {
    float v = 10;
    bool done = false;
    FloatTween(v, 20, 1)->SetEase(Ease::InQuad).OnComplete([&] { done = true; });
    Run(0.5f);
    // InQuad squares the progress: half way gives 0.5 * 0.5 = 0.25 of the distance, so v is 12.5.
    EXPECT_NEAR(v, 10 + 10 * 0.25f, 1e-4f);
    EXPECT_FALSE(done);
    // Total time is now 1.1 s. The overshoot must not carry v past 20, and the finished tween must
    // leave the active list.
    Run(0.6f);
    EXPECT_FLOAT_EQ(v, 20);
    EXPECT_TRUE(done);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, ZeroDurationLandsAtOnceAndCompletesOnTheNextTick) {
    float v = 1;
    int completions = 0;
    // The end value is written during creation, before OnComplete can be attached. Completion
    // therefore has to wait for a tick, or this callback would be missed; the second tick shows
    // that it fires only once.
    FloatTween(v, 0, 0)->OnComplete([&] { ++completions; });
    EXPECT_FLOAT_EQ(v, 0);
    runtime.Tick(0.016f);
    runtime.Tick(0.016f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, DelayReadsTheStartValueWhenItEnds) {
    float v = 0;
    FloatTween(v, 10, 1)->SetDelay(0.5f).SetEase(Ease::Linear);
    Run(0.3f);
    v = 5;  // changed during the delay: the tween starts from here
    // This uses up the 0.5 s delay. The next 0.5 s is half of the tween from 5 to 10, which gives
    // 7.5.
    Run(0.2f);
    Run(0.5f);
    EXPECT_NEAR(v, 7.5f, 1e-4f);
}

TEST_F(TweenTest, LoopsCarryLeftoverTimeIntoTheNextLoop) {
    struct Case {
        LoopType type;
        int loops;
        float elapsed;
        float expected;
    };
    // At 1.25 s the second loop is 0.25 in: Restart gives 0.25, while Yoyo runs backwards and
    // gives 1 - 0.25 = 0.75. Two Yoyo loops end back at 0 however long the tick is. A count of -1
    // never ends, so 7.5 s is half way through the eighth loop.
    const Case cases[] = {
        {LoopType::Restart, 3, 1.25f, 0.25f}, {LoopType::Yoyo, 3, 1.25f, 0.75f},
        {LoopType::Yoyo, 2, 5.0f, 0.0f},      {LoopType::Restart, -1, 7.5f, 0.5f},
    };
    for (const auto& c : cases) {
        float v = 0;
        auto t = FloatTween(v, 1, 1);
        t->SetEase(Ease::Linear).SetLoops(c.loops, c.type);
        runtime.Tick(c.elapsed);
        EXPECT_NEAR(v, c.expected, 1e-4f) << c.loops << " loops, " << c.elapsed << " s";
        // The endless case would otherwise go on writing to v after this pass of the loop has
        // ended its life.
        t->Kill();
    }
}

TEST_F(TweenTest, SequenceHandsLeftoverTimeToTheNextStepAndRunsJoinedStepsTogether) {
    float a = 0, b = 0, c = 0;
    std::vector<std::string> log;
    auto s = Tweens::NewSequence();
    auto ta = FloatTween(a, 1, 1);
    ta->SetEase(Ease::Linear).OnComplete([&] { log.push_back("a"); });
    auto tb = FloatTween(b, 1, 1);
    tb->SetEase(Ease::Linear);
    auto tc = FloatTween(c, 1, 2);
    tc->SetEase(Ease::Linear);
    // Join starts c together with b, the step appended before it. So a runs from 0 to 1 s, b from
    // 1 to 2, c from 1 to 3, and the callback waits for the longer of the two.
    s->Append(ta).Append(tb).Join(tc).AppendCallback([&] { log.push_back("end"); });
    s->OnComplete([&] { log.push_back("done"); });
    runtime.Tick(0.75f);
    runtime.Tick(0.75f);  // a finished at 1.0; its 0.5 s leftover belongs to b and c
    EXPECT_FLOAT_EQ(a, 1);
    EXPECT_NEAR(b, 0.5f, 1e-4f);
    EXPECT_NEAR(c, 0.25f, 1e-4f);
    EXPECT_EQ(log, std::vector<std::string>{"a"});
    // At 3.5 s everything is past its end; the appended callback runs before the sequence's own
    // completion.
    runtime.Tick(2);
    EXPECT_FLOAT_EQ(b, 1);
    EXPECT_FLOAT_EQ(c, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "end", "done"}));
}

TEST_F(TweenTest, RestartingSequenceReplaysItsStepsFromTheirStartValues) {
    float a = 0;
    int ends = 0;
    auto s = Tweens::NewSequence();
    auto ta = FloatTween(a, 1, 1);
    ta->SetEase(Ease::Linear);
    s->Append(ta).AppendCallback([&] { ++ends; });
    s->SetLoops(-1);
    // The first loop takes 1 s, and the leftover 0.5 s goes into the second. That loop must start
    // again from 0; read afresh, the start would be 1 and a would not move.
    runtime.Tick(1.5f);
    EXPECT_NEAR(a, 0.5f, 1e-4f);
    runtime.Tick(1.0f);
    EXPECT_NEAR(a, 0.5f, 1e-4f);
    EXPECT_EQ(ends, 2);
}

TEST_F(TweenTest, UnscaledTweensRunWhileTimeIsStopped) {
    float scaled = 0, real = 0;
    FloatTween(scaled, 1, 1)->SetEase(Ease::Linear);
    // SetUpdate(true) puts the tween on unscaled time, so five ticks of 0.1 s still count although
    // timeScale is 0.
    FloatTween(real, 1, 1)->SetEase(Ease::Linear).SetUpdate(true);
    Time::timeScale = 0;
    Run(0.5f);
    EXPECT_FLOAT_EQ(scaled, 0);
    EXPECT_NEAR(real, 0.5f, 1e-4f);
}

TEST_F(TweenTest, DiesWithItsTargetWithoutCompleting) {
    auto* go = CreateGameObject("card");
    bool completed = false;
    TransformTweens::LocalMove(go->transform(), {10, 0, 0}, 1)->OnComplete([&] { completed = true; });
    Run(0.5f);
    Destroy(go);
    Run(1.0f);
    EXPECT_FALSE(completed);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, KillByTargetOrIdLeavesTheOthers) {
    auto* a = CreateGameObject("a");
    auto* b = CreateGameObject("b");
    TransformTweens::Scale(a->transform(), 2, 1);
    // Id 2 is shared by this tween and the free float below, so killing by id takes both. With a's
    // tween killed by its object, only b's move is left.
    TransformTweens::Scale(b->transform(), 2, 1)->SetId(2);
    float v = 0;
    FloatTween(v, 1, 1)->SetId(2);
    bool completed = false;
    TransformTweens::LocalMove(b->transform(), {1, 1, 0}, 1)->OnComplete([&] { completed = true; });
    EXPECT_EQ(Tweens::Kill(a), 1);
    EXPECT_EQ(Tweens::KillById(2), 2);
    EXPECT_EQ(Tweens::ActiveCount(), 1);
    // Passing true finishes the tween before it is removed: the position jumps to the end value
    // and the completion callback fires.
    EXPECT_EQ(TransformTweens::Kill(b->transform(), true), 1);
    EXPECT_TRUE(completed);
    EXPECT_EQ(b->transform()->localPosition, (Vector3{1, 1, 0}));
}

TEST_F(TweenTest, PunchOvershootsSwingsBackAndReturnsToStart) {
    auto* go = CreateGameObject("p");
    auto t = TransformTweens::PunchPosition(go->transform(), {0, 20, 0}, 0.5f, 10, 1);
    const auto& pts = t->WayPoints();
    ASSERT_GE(pts.size(), 3u);
    EXPECT_FLOAT_EQ(pts[0].y, 20);
    EXPECT_LT(pts[1].y, 0);
    EXPECT_LT(-pts[1].y, pts[0].y);
    EXPECT_EQ(pts.back(), Vector3{});
    float highest = 0;
    // Thirty ticks of 1/60 s cover the whole 0.5 s. The peak is only sampled once a tick, so the
    // check below asks for more than 10 and not for the full 20.
    for (int i = 0; i < 30; ++i) {
        runtime.Tick(1.0f / 60);
        highest = std::max(highest, go->transform()->localPosition.y);
    }
    EXPECT_GT(highest, 10);
    EXPECT_EQ(go->transform()->localPosition, Vector3{});

    // With the last argument at 0 there is no swing to the far side, so no point falls below the
    // start.
    auto soft = TransformTweens::PunchPosition(go->transform(), {0, 20, 0}, 0.5f, 10, 0);
    for (const auto& p : soft->WayPoints()) EXPECT_GE(p.y, 0);
}

TEST_F(TweenTest, ShakeFadesOutAndEndsOnTheStartValue) {
    auto* go = CreateGameObject("s");
    go->transform()->localPosition = {5, 5, 0};
    auto t = TransformTweens::ShakePosition(go->transform(), 1, {0.5f, 0.5f, 0}, 10, 90, false, true);
    const auto& pts = t->WayPoints();
    // Ten points come from 10 a second over 1 s. They are offsets, not positions: the first has
    // length 0.5 although the object stands at (5, 5).
    ASSERT_EQ(pts.size(), 10u);
    for (size_t i = 1; i < pts.size(); ++i)
        EXPECT_LE(Vector2(pts[i].x, pts[i].y).Magnitude(), Vector2(pts[i - 1].x, pts[i - 1].y).Magnitude() + 1e-4f);
    EXPECT_NEAR(Vector2(pts[0].x, pts[0].y).Magnitude(), 0.5f, 1e-4f);
    Run(1.0f, 0.05f);
    EXPECT_EQ(go->transform()->localPosition, (Vector3{5, 5, 0}));

    // Here snapping is on and fading off; each coordinate must equal its own rounding even in the
    // middle of the shake.
    auto snapped = TransformTweens::ShakePosition(go->transform(), 1, {30, 30, 0}, 10, 90, true, false);
    runtime.Tick(0.13f);
    const Vector3 p = go->transform()->localPosition;
    EXPECT_FLOAT_EQ(p.x, std::round(p.x));
    EXPECT_FLOAT_EQ(p.y, std::round(p.y));
}

TEST_F(TweenTest, CallbackMayStartAndKillTweensWhileTheyRun) {
    float a = 0, b = 0;
    auto tb = std::make_shared<TweenPtr>();
    // Runs inside the first tick, while the tweens are being advanced: it adds one tween on b and
    // kills the one that was driving b.
    FloatTween(a, 1, 0.1f)->OnComplete([&] {
        *tb = FloatTween(b, 1, 0.2f);
        (*tb)->SetEase(Ease::Linear);
        Tweens::KillById(99);
    });
    FloatTween(b, -1, 5)->SetId(99);
    runtime.Tick(0.1f);
    runtime.Tick(0.1f);
    // Only the second tick counts for the new 0.2 s tween. Had the first tick advanced it too, b
    // would already be 1.
    EXPECT_NEAR(b, 0.5f, 1e-4f);
}
