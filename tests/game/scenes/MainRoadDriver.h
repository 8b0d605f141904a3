#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/LoadingScene.h"
#include "game/warp/GachaManager.h"
#include "game/warp/ui/BannerListView.h"

// Runs the real main scene headless: ticks with a fixed dt and taps buttons by name where they are
// on the canvas, as a player would.
class MainRoadDriver {
public:
    static constexpr float DT = 1.0f / 60.0f;

    explicit MainRoadDriver(uint32_t seed = 20240611) {
        auto b = std::make_unique<engine::NullAudioBackend>();
        backend = b.get();
        engine::AudioEngine::Current().UseBackend(std::move(b));
        engine::Random::InitState(seed);
        RegisterGameScenes();
        engine::SceneManager::LoadSceneNow(0);
    }
    ~MainRoadDriver() {
        engine::SceneManager::UnloadAll();
        engine::SceneManager::ClearRegistry();
    }

    void Tick() { runtime.Tick(DT); }
    void Wait(float seconds) {
        for (int i = 0, n = static_cast<int>(seconds / DT + 0.5f); i < n; ++i) Tick();
    }
    // Ticks until the condition holds; false after `limit` seconds.
    bool WaitFor(const std::function<bool()>& condition, float limit = 30) {
        for (int i = 0; i < static_cast<int>(limit / DT); ++i) {
            if (condition()) return true;
            Tick();
        }
        return condition();
    }
    // The banner page is up and its list filled.
    bool BannerPageReady() const {
        auto* list = engine::SceneManager::FindObjectOfType<BannerListView>();
        LoadingScene* overlay = LoadingScene::instance.Get();
        return list && list->cellCount() > 0 && overlay && !overlay->loadingPanel->activeSelf();
    }
    // A tap in the middle of the named active object.
    bool Tap(const std::string& name) {
        engine::GameObject* go = engine::SceneManager::Find(name);
        if (!go) return false;
        TapOn(go);
        return true;
    }
    // A tap in the middle of the object, as the player's finger lands.
    void TapOn(engine::GameObject* go) {
        engine::Vector2 corners[4];
        engine::RectTransform::Of(go)->GetWorldCorners(corners);
        const engine::Vector2 at = engine::Vector2::Lerp(corners[0], corners[2], 0.5f);
        engine::EventSystem::InjectPointerDown(at);
        Tick();
        engine::EventSystem::InjectPointerUp(at);
        Tick();
    }

    engine::Runtime runtime;
    engine::NullAudioBackend* backend = nullptr;
};
