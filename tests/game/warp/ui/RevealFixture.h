/*
 * Stands up the banner page and the reveal in a registry holding one scene, and gives derived
 * tests the handler and its reward card to drive. SetUp installs the silent audio device before
 * the scene loads, because the scene creates the audio objects as it builds. Tests then move time
 * with Wait and Tap and ask the recorded device which clips play or have played. The static Make
 * helpers supply items built in memory, so no catalogue is needed.
 */
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "game/core/AudioManager.h"
#include "game/core/SoundEvents.h"
#include "game/scenes/WarpScreens.h"
#include "game/catalogue/Character.h"
#include "game/catalogue/Lightcone.h"
#include "game/warp/ui/BannerHandler.h"
#include "game/warp/ui/GachaAnimationHandler.h"
#include "game/warp/ui/GachaRewardUI.h"

// The reveal and the banner page as the main scene builds them, with the audio front on a silent device
// and no warp engine; time moves only by ticking.
class RevealFixture : public ::testing::Test {
public:
    static constexpr float DT = 1.0f / 60.0f;

    void SetUp() override {
        // The raw pointer is taken before the move: the engine owns the backend afterwards, and
        // the fixture only looks at it.
        auto b = std::make_unique<engine::NullAudioBackend>();
        backend = b.get();
        engine::AudioEngine::Current().UseBackend(std::move(b));
        engine::SceneManager::ClearRegistry();
        engine::SceneManager::Register("Gacha", [](engine::Scene& s) {
            s.CreateGameObject("SoundEvents")->AddComponent<SoundEvents>();
            s.CreateGameObject("AudioManager")->AddComponent<AudioManager>();
            WarpScreens::BuildBannerPage(s, nullptr).canvas->SetActive(true);
            WarpScreens::BuildReveal(s, nullptr);
        });
        engine::SceneManager::LoadSceneNow(0);
        runtime.Tick(DT);
        handler = GachaAnimationHandler::Instance;
        ui = handler->rewardUI;
    }
    void TearDown() override { engine::SceneManager::UnloadAll(); }

protected:

    void Wait(float seconds) {
        // Adding a half rounds to the nearest frame, as a bare cast could lose one when the
        // division lands just below a whole number. Wait(1.5f) makes 90 ticks.
        for (int i = 0, n = static_cast<int>(seconds / DT + 0.5f); i < n; ++i) runtime.Tick(DT);
    }
    // A tap on the continue button; the button lives on the reward card, so it only answers once the card shows.
    void Tap() {
        if (handler->gachaContinueButton->gameObject->activeInHierarchy()) handler->gachaContinueButton->Press();
        runtime.Tick(DT);
    }
    bool MusicPlays(const std::string& clip) const {
        const auto voices = backend->PlayingVoices();
        return std::any_of(voices.begin(), voices.end(), [&](const auto& v) { return v.clip.find(clip) != std::string::npos; });
    }
    // Searches the whole call log, so a clip that has already ended still counts, unlike in
    // MusicPlays. Both match any part of the clip name.
    bool EverStarted(const std::string& clip) const {
        return std::any_of(backend->calls.begin(), backend->calls.end(),
                           [&](const auto& c) { return c.op == "play" && c.clip.find(clip) != std::string::npos; });
    }
public:
    static std::shared_ptr<Item> MakeCharacter(const std::string& id, int rarity, ElementalType element = ElementalType::Quantum) {
        auto c = std::make_shared<Character>();
        c->itemID = id;
        c->itemName = id;
        c->rarity = rarity;
        c->elementalType = element;
        return c;
    }
    static std::shared_ptr<Item> MakeLightcone(const std::string& id, int rarity) {
        auto l = std::make_shared<Lightcone>();
        l->itemID = id;
        l->itemName = id;
        l->rarity = rarity;
        return l;
    }
    static std::shared_ptr<Item> MakeItem(const std::string& id, int rarity, ItemType type) {
        auto i = std::make_shared<Item>();
        i->itemID = id;
        i->itemName = id;
        i->rarity = rarity;
        i->itemType = type;
        return i;
    }
    // The five-stars come first, then one four-star, then three-stars up to ten. TenPull(2) gives
    // five0, five1, four and three3 to three9; the size in the name keeps the ids distinct. Ten or
    // more five-stars would give a list longer than ten.
    static std::vector<std::shared_ptr<Item>> TenPull(int fiveStars) {
        std::vector<std::shared_ptr<Item>> r;
        for (int i = 0; i < fiveStars; ++i) r.push_back(MakeCharacter("five" + std::to_string(i), 5));
        r.push_back(MakeLightcone("four", 4));
        while (r.size() < 10) r.push_back(MakeLightcone("three" + std::to_string(r.size()), 3));
        return r;
    }

protected:
    engine::Runtime runtime;
    engine::NullAudioBackend* backend = nullptr;
    GachaAnimationHandler* handler = nullptr;
    GachaRewardUI* ui = nullptr;
};
