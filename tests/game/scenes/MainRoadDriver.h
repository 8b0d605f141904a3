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
#include "game/warp/ui/LoadingScene.h"
#include "game/warp/GachaManager.h"
#include "game/warp/ui/BannerListView.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/TempDataDir.h"
#include "tests/support/SceneDriver.h"

// Runs the real main scene headless: ticks with a fixed dt and taps buttons by name where they are
// on the canvas, as a player would.
class MainRoadDriver : public testsupport::SceneDriver {
public:
    // `firstScene` is the build index loaded first: the main scene unless a test starts elsewhere.
    explicit MainRoadDriver(uint32_t seed = 20240611, int firstScene = 0) {
        engine::Random::InitState(seed);
        RegisterGameScenes();
        engine::SceneManager::LoadSceneNow(firstScene);
    }

    // The banner page is up and its list filled.
    bool BannerPageReady() const {
        auto* list = engine::SceneManager::FindObjectOfType<BannerListView>();
        LoadingScene* overlay = LoadingScene::instance.Get();
        return list && list->cellCount() > 0 && overlay && !overlay->loadingPanel->activeSelf();
    }
    // A tap in the middle of the object.
    void TapOn(engine::GameObject* go) { testsupport::TapObject(go, [this] { Tick(); }); }
};

// One golden of the running app and how to bring its screen up.
struct MainRoadShot {
    const char* golden;
    std::function<void(MainRoadDriver&)> show;
};

// The real main scene on a fresh device, past the intro and the terms, on a small headless screen.
class MainSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(screen.ok());
        ASSERT_TRUE(app.WaitFor([&] { return app.BannerPageReady(); })) << "the intro never opened the banner page";
        ASSERT_TRUE(app.Tap("AcceptToS"));
    }
    // Brings up each screen in turn and compares it with its golden.
    void ExpectGoldens(const std::vector<MainRoadShot>& shots) {
        for (const MainRoadShot& shot : shots) {
            shot.show(app);
            EXPECT_TRUE(testsupport::MatchesGolden(screen.Read(), shot.golden, 3, 40)) << shot.golden;
        }
    }
    testsupport::HeadlessScreen screen{270, 480};
    testsupport::TempDataDir dir;
    MainRoadDriver app;
};
