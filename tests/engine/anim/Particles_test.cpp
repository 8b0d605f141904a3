/*
 * Checks particle emission, bursts and fading, and video playback, by stepping time by hand. Every
 * test starts with an empty scene and one inactive host object; it adds a component, fills in its
 * fields and then activates the host, so the component wakes with those fields already set. The
 * particle tests advance the component directly through Simulate, while the clip that must reach
 * its end is advanced by ticking the whole Runtime.
 */
#include <gtest/gtest.h>

#include "engine/anim/ParticleSystem.h"
#include "engine/anim/VideoPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/LogCapture.h"

using namespace engine;

namespace {
constexpr float DT = 1.0f / 60.0f;

class EffectsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The registry is static and outlives a test, so it is emptied first; that makes the scene
        // registered next the one at index 0.
        SceneManager::ClearRegistry();
        SceneManager::Register("Gacha", [](Scene&) {});
        SceneManager::LoadSceneNow(0);
        host = CreateGameObject("effect");
        host->SetActive(false);  // fields first, then wake
    }
    Runtime runtime;
    GameObject* host = nullptr;
};
}  // namespace

TEST_F(EffectsTest, EmissionOffStopsNewParticlesWhileTheLiveOnesAgeOut) {
    auto* ps = host->AddComponent<ParticleSystem>();
    ps->emission.rateOverTime = 60;
    ps->main.startLifetime = 0.5f;
    host->SetActive(true);
    for (int i = 0; i < 30; ++i) ps->Simulate(DT);
    EXPECT_EQ(ps->particleCount(), 30);  // half a second of births at 60 a second, none old enough to go
    ps->emission.enabled = false;
    // The youngest particle is now about 0.25 s old and lives on, while those born early have
    // passed their 0.5 s.
    ps->Simulate(0.25f);
    EXPECT_GT(ps->particleCount(), 0);
    // 0.25 + 0.3 = 0.55 s without births, longer than any lifetime.
    ps->Simulate(0.3f);
    EXPECT_EQ(ps->particleCount(), 0);
    ps->emission.enabled = true;
    // One tick at 60 a second owes exactly one birth, so no births were saved up while emission
    // was off.
    ps->Simulate(DT);
    EXPECT_EQ(ps->particleCount(), 1);
}

TEST_F(EffectsTest, BurstsFireOncePerLoopAndStopClearsOnRequest) {
    auto* ps = host->AddComponent<ParticleSystem>();
    ps->emission.rateOverTime = 0;
    ps->emission.bursts = {{0.1f, 5}};
    ps->main.duration = 1;
    ps->main.startLifetime = 5;
    host->SetActive(true);
    // Sixty ticks make one full loop of 1 s, which passes the burst time of 0.1 s once. The 5 s
    // lifetime keeps the first five alive while the second loop adds five more.
    for (int i = 0; i < 60; ++i) ps->Simulate(DT);
    EXPECT_EQ(ps->particleCount(), 5);
    for (int i = 0; i < 60; ++i) ps->Simulate(DT);
    EXPECT_EQ(ps->particleCount(), 10);
    // Without an argument, Stop ends the bursts but keeps live particles; the next simulated
    // second would otherwise have brought a third burst.
    ps->Stop();
    ps->Simulate(1);
    EXPECT_EQ(ps->particleCount(), 10);
    ps->Stop(true);
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(EffectsTest, ParticlesFadeByAgeInTheirStartColour) {
    auto* ps = host->AddComponent<ParticleSystem>();
    // Nothing is emitted on waking, so the particle from Emit(1) is the only one and front() must
    // be it.
    ps->main.playOnAwake = false;
    ps->main.startColor = {1, 0.5f, 0, 1};
    ps->main.startLifetime = 1;
    host->SetActive(true);
    ps->Emit(1);
    ps->Simulate(0.25f);
    const Color c = ps->ColorOf(ps->Particles().front());
    EXPECT_FLOAT_EQ(c.g, 0.5f);
    // A quarter of the 1 s lifetime has gone, so alpha is 1 - 0.25.
    EXPECT_FLOAT_EQ(c.a, 0.75f);
}

TEST_F(EffectsTest, VideoClipCallsBackOnceAtItsEndOnTheGameClock) {
    auto* video = host->AddComponent<VideoPlayer>();
    video->clip = "video/warp/cutscene-5";
    host->SetActive(true);
    int ends = 0;
    video->loopPointReached.Subscribe([&](VideoPlayer*) { ++ends; });
    video->Play();
    ASSERT_TRUE(video->isPrepared());
    // Rounding up gives the first tick that reaches the end: a clip of 1.01 s needs 60.6 ticks,
    // hence 61, and after 60 it is still playing.
    const int framesToEnd = static_cast<int>(std::ceil(video->length() / DT));
    for (int i = 0; i < framesToEnd - 1; ++i) runtime.Tick(DT);
    EXPECT_EQ(ends, 0);
    EXPECT_TRUE(video->isPlaying());
    runtime.Tick(DT);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(video->isPlaying());
    for (int i = 0; i < 30; ++i) runtime.Tick(DT);
    EXPECT_EQ(ends, 1);
    // Rewound, it plays from its first frame again.
    video->Stop();
    video->Play();
    EXPECT_EQ(video->frame(), 0);
}

TEST_F(EffectsTest, MissingClipIsRefusedWithAnError) {
    testsupport::LogCapture logs;
    auto* video = host->AddComponent<VideoPlayer>();
    video->clip = "video/nowhere";
    host->SetActive(true);
    video->Play();
    EXPECT_FALSE(video->isPlaying());
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "cannot read clip video/nowhere"));
}

TEST_F(EffectsTest, VideoDrawsItsFramesIntoItsTargetAndClearsIt) {
    testsupport::HeadlessScreen screen(270, 480);
    ASSERT_TRUE(screen.ok());
    auto* video = host->AddComponent<VideoPlayer>();
    video->clip = "video/warp/cutscene-5";
    host->SetActive(true);
    video->Play();
    ASSERT_TRUE(video->targetTexture && video->targetTexture->valid());
    // Reads the texture back on each call and samples every eighth pixel both ways, counting those
    // with any alpha at all, not just fully opaque ones.
    auto opaque = [&] {
        const auto pixels = video->targetTexture->ReadPixels();
        int n = 0;
        for (int y = 0; y < pixels.height(); y += 8)
            for (int x = 0; x < pixels.width(); x += 8) n += pixels.GetPixel(x, y).a > 0;
        return n;
    };
    EXPECT_GT(opaque(), 0);
    video->ClearTarget();
    EXPECT_EQ(opaque(), 0);
}
