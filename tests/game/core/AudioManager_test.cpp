/*
 * Drives the music slots and one-shot sounds of AudioManager through real scene loads and checks
 * the outcome on a NullAudioBackend, which records calls and lists the voices still playing. The
 * fixture installs that backend before it loads the main scene, so whatever the scene and the
 * tests play lands in the recorder. Tests start music, stop a slot or change scene, then compare
 * two views that must agree: the backend's voices and the manager's own eventInstances.
 */
#include "game/core/AudioManager.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "game/core/SoundEvents.h"

namespace {
constexpr float DT = 1.0f / 60.0f;

// The main scene holds the audio front and the cue table; a second scene to change to.
class AudioManagerFlow : public ::testing::Test {
protected:
    // The raw pointer is taken before the move, because the engine owns the backend afterwards.
    // "Gacha" is registered first, which makes it scene 0, the one loaded here.
    void SetUp() override {
        auto b = std::make_unique<engine::NullAudioBackend>();
        backend = b.get();
        engine::AudioEngine::Current().UseBackend(std::move(b));
        engine::SceneManager::ClearRegistry();
        engine::SceneManager::Register("Gacha", [](engine::Scene& s) {
            auto* go = s.CreateGameObject("Audio");
            go->AddComponent<SoundEvents>();
            go->AddComponent<AudioManager>();
        });
        engine::SceneManager::Register("Suika", [](engine::Scene&) {});
        engine::SceneManager::LoadSceneNow(0);
        runtime.Tick(DT);
        audio = AudioManager::Instance;
        cues = SoundEvents::Instance;
    }
    void TearDown() override { engine::SceneManager::UnloadAll(); }
    // LoadScene only asks for the change. The frames that follow carry it out, so a check made
    // right after the request would still see the old scene.
    void ChangeScene(const char* name) {
        engine::SceneManager::LoadScene(name);
        runtime.Tick(DT);
        runtime.Tick(DT);
    }
    int Count(const std::string& op) const {
        return static_cast<int>(std::count_if(backend->calls.begin(), backend->calls.end(), [&](const auto& c) { return c.op == op; }));
    }

    engine::Runtime runtime;
    engine::NullAudioBackend* backend = nullptr;
    AudioManager* audio = nullptr;
    SoundEvents* cues = nullptr;
};

TEST_F(AudioManagerFlow, EveryCueNamesAnEventOfTheBank) {
    ASSERT_NE(cues, nullptr);
    const auto all = cues->All();
    // The size is pinned so that a cue added to or dropped from All() shows up here.
    EXPECT_EQ(all.size(), 46u);
    for (const auto* cue : all) EXPECT_NE(engine::AudioEngine::Current().Find(*cue), nullptr) << cue->path;
}

TEST_F(AudioManagerFlow, SceneLoadStopsAllMusic) {
    audio->InitializeBackgroundMusic(cues->backgroundTheme);
    audio->InitializeShopMusic(cues->shopTheme);
    EXPECT_EQ(backend->PlayingVoices().size(), 2u);
    ChangeScene("Suika");
    EXPECT_TRUE(backend->PlayingVoices().empty());
    EXPECT_TRUE(audio->eventInstances.empty());
    // Back in the main scene nothing plays until something starts it.
    ChangeScene("Gacha");
    // The same pointer means the first manager outlived both changes, and the one built by the
    // second Gacha load did not take its place.
    EXPECT_EQ(AudioManager::Instance, audio);
    EXPECT_TRUE(backend->PlayingVoices().empty());
}

TEST_F(AudioManagerFlow, StartingASlotAgainReplacesTheEarlierInstance) {
    audio->InitializeSlotMachineMusic(cues->slotMachineTheme);
    audio->InitializeSlotMachineMusic(cues->slotMachineTheme);
    EXPECT_EQ(backend->PlayingVoices().size(), 1u);
    EXPECT_EQ(audio->eventInstances.size(), 1u);
    // With one voice left, index 0 must be the replacement instance, so a gain of 0 shows that the
    // parameter reaches the live one.
    audio->SetSlotMachineMusicParameter("slot_machine_music_volume", 0);
    EXPECT_FLOAT_EQ(backend->PlayingVoices()[0].gain, 0);
}

TEST_F(AudioManagerFlow, GachaAnimationMusicIsNotReleasedTwice) {
    audio->InitializeGachaAnimationMusic();
    ASSERT_EQ(backend->PlayingVoices().size(), 1u);
    EXPECT_EQ(backend->PlayingVoices()[0].clip.find("GachaRoll") != std::string::npos, true);
    audio->StopGachaAnimationMusic();
    EXPECT_EQ(Count("stop"), 1);
    // If the stopped slot were still tracked, the scene change would stop it again and the count
    // would be 2.
    ChangeScene("Suika");
    EXPECT_EQ(Count("stop"), 1);
}

TEST_F(AudioManagerFlow, ParametersOnEmptyOrReleasedSlotsDoNothing) {
    audio->SetPacmanNormalMusicParameter("pacman_normal_volume", 0.5f);
    audio->InitializeBackgroundMusic(cues->backgroundTheme);
    audio->CleanUpBackgroundMusic();
    audio->SetBackgroundMusicParameter("background_music_volume", 0.5f);
    // Neither the slot that was never started nor the one already cleaned up may pass a gain to
    // the backend.
    EXPECT_EQ(Count("gain"), 0);
    EXPECT_TRUE(backend->PlayingVoices().empty());
}

TEST_F(AudioManagerFlow, OneShotsAreNotTracked) {
    audio->PlayOneShot(cues->buttonPressed);
    EXPECT_EQ(backend->PlayingVoices().size(), 1u);
    // A playing one-shot leaves this list empty, so an empty list does not mean silence.
    EXPECT_TRUE(audio->eventInstances.empty());
}

}  // namespace
