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
#include "tests/support/SceneDriver.h"

// Runs the real main scene headless: ticks with a fixed dt and taps buttons by name where they are
// on the canvas, as a player would.
class MainRoadDriver : public testsupport::SceneDriver {
public:
    explicit MainRoadDriver(uint32_t seed = 20240611) {
        engine::Random::InitState(seed);
        RegisterGameScenes();
        engine::SceneManager::LoadSceneNow(0);
    }

    // The banner page is up and its list filled.
    bool BannerPageReady() const {
        auto* list = engine::SceneManager::FindObjectOfType<BannerListView>();
        LoadingScene* overlay = LoadingScene::instance.Get();
        return list && list->cellCount() > 0 && overlay && !overlay->loadingPanel->activeSelf();
    }
};
