/*
 * Checks sound events from their description in the bank to the voices a backend plays. SetUp
 * swaps in a NullAudioBackend that records its calls and playing voices, so each test drives
 * AudioEngine or an event instance and then reads the outcome from the backend. The event names,
 * files and parameters come from the game's own bank, so changing those entries there can break
 * these tests.
 */
#include "engine/audio/AudioEngine.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Files.h"
#include "engine/core/Runtime.h"
#include "tests/support/LogCapture.h"

namespace {

class AudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto b = std::make_unique<engine::NullAudioBackend>();
        // Kept because ownership moves to the engine on the next line; the pointer is good only
        // while the engine holds this backend.
        backend = b.get();
        engine::AudioEngine::Current().UseBackend(std::move(b));
    }
    // Declared before the runtime, so it is built first and destroyed last, and also captures what
    // the runtime logs.
    testsupport::LogCapture log;
    engine::Runtime runtime;
    engine::NullAudioBackend* backend = nullptr;
};

TEST_F(AudioEngineTest, BankDescribesEveryEventWithItsClipAndParameters) {
    auto& audio = engine::AudioEngine::Current();
    const auto* music = audio.Find({"backgroundTheme"});
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->loop);
    EXPECT_EQ(music->parameters, std::vector<std::string>{"background_music_volume"});
    EXPECT_EQ(music->file, "sounds/backgroundTheme.wav");
    const auto* click = audio.Find({"UIClick"});
    ASSERT_NE(click, nullptr);
    EXPECT_FALSE(click->loop);
}

TEST_F(AudioEngineTest, ParametersScaleTheGainOfThePlayingVoice) {
    auto instance = engine::AudioEngine::Current().CreateInstance({"shopTheme"});
    ASSERT_TRUE(instance);
    instance->Start();
    ASSERT_EQ(backend->PlayingVoices().size(), 1u);
    EXPECT_TRUE(backend->PlayingVoices()[0].loop);
    EXPECT_TRUE(backend->PlayingVoices()[0].music);
    EXPECT_FLOAT_EQ(backend->PlayingVoices()[0].gain, 1.0f);
    // The parameter multiplies the gain of the voice already playing: 1.0 * 0.25.
    EXPECT_TRUE(instance->SetParameter("shop_music_volume", 0.25f));
    EXPECT_FLOAT_EQ(backend->PlayingVoices()[0].gain, 0.25f);
    EXPECT_FALSE(instance->SetParameter("no_such_parameter", 1));
    // A value above the range is accepted, but the gain ends up limited to 1.
    EXPECT_TRUE(instance->SetParameter("shop_music_volume", 3));
    EXPECT_FLOAT_EQ(instance->Gain(), 1.0f);
}

TEST_F(AudioEngineTest, RestartingKeepsOneVoiceAndReleaseIsFinal) {
    auto instance = engine::AudioEngine::Current().CreateInstance({"gachaTheme"});
    instance->Start();
    instance->Start();
    EXPECT_EQ(backend->PlayingVoices().size(), 1u);
    instance->Release();
    instance->Release();
    EXPECT_TRUE(backend->PlayingVoices().empty());
    const auto stops = std::count_if(backend->calls.begin(), backend->calls.end(), [](const auto& c) { return c.op == "stop"; });
    // One stop comes from the second Start, which ends the old voice before playing anew, and one
    // from the first Release. The second Release adds none.
    EXPECT_EQ(stops, 2);
    // After Release the instance stays silent: Start does nothing and parameters are refused.
    instance->Start();
    EXPECT_FALSE(instance->SetParameter("gacha_music_volume", 0));
    EXPECT_TRUE(backend->PlayingVoices().empty());
}

TEST_F(AudioEngineTest, OneShotsPlayOnceAndUnknownEventsWarn) {
    auto& audio = engine::AudioEngine::Current();
    audio.PlayOneShot({"pop"});
    // A second shot does not cut off the first; each gets its own voice.
    audio.PlayOneShot({"pop"});
    ASSERT_EQ(backend->PlayingVoices().size(), 2u);
    EXPECT_FALSE(backend->PlayingVoices()[0].loop);
    // The clip is loaded once and shared.
    EXPECT_EQ(std::count_if(backend->calls.begin(), backend->calls.end(), [](const auto& c) { return c.op == "load"; }), 1);
    audio.PlayOneShot({"nope"});
    EXPECT_EQ(audio.CreateInstance({"nope"}), nullptr);
    // PlayOneShot and CreateInstance each warn once.
    EXPECT_EQ(log.Count("Unknown sound event: nope"), 2);
}

TEST_F(AudioEngineTest, MissingClipGivesNoInstance) {
    // The backend is asked for the full path, so the entry must be joined with the content folder,
    // whereas the warning shows the path as the bank has it.
    backend->missingFiles.push_back(engine::Files::Join(engine::Files::ContentPath(), "sounds/fruitPop.wav"));
    EXPECT_EQ(engine::AudioEngine::Current().CreateInstance({"fruitPop"}), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Cannot load the sound sounds/fruitPop.wav of event fruitPop"));
}

}  // namespace
