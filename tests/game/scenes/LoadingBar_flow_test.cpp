#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "game/warp/ui/LoadingScene.h"
#include "tests/game/scenes/MainRoadDriver.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/TempDataDir.h"

// When the intro hides the loading bar, its track and percentage go with it, so none of them is
// left over the warp screen while the loading panel waits to be hidden.
TEST(LoadingBar, TrackAndPercentageGoWithTheBar) {
    testsupport::HeadlessScreen screen;
    ASSERT_TRUE(screen.ok());
    testsupport::TempDataDir dir;
    MainRoadDriver app;
    LoadingScene* overlay = nullptr;
    ASSERT_TRUE(app.WaitFor([&] {
        overlay = LoadingScene::instance.Get();
        return overlay && !overlay->progressBar->gameObject->activeSelf();
    }));
    EXPECT_TRUE(overlay->loadingPanel->activeSelf());
    app.Tick();
    for (const char* part : {"ProgressBack", "Progress", "ProgressBar"})
        EXPECT_EQ(engine::SceneManager::Find(part), nullptr) << part << " is still shown";
    ASSERT_TRUE(app.WaitFor([&] { return app.BannerPageReady(); }));
}
