#include <gtest/gtest.h>

#include <filesystem>

#include "engine/os/ShareSheet.h"
#include "game/arcade/fruit/SuikaGameManager.h"
#include "game/arcade/fruit/SuikaGameOverPanel.h"
#include "game/scenes/PlayModeScreens.h"
#include "tests/support/TempDataDir.h"

namespace {

// The minigames reach the platform's ads and share sheet only through hooks the main scene connects.
TEST(MinigameServices, TheFruitGameIsConnectedToTheAdsAndTheShareSheet) {
    testsupport::TempDataDir dir;
    SuikaGameManager::isAdAvailable = nullptr;
    SuikaGameOverPanel::shareSheet = nullptr;
    PlayModeScreens::ConnectMinigameAds();
    ASSERT_TRUE(SuikaGameManager::isAdAvailable && SuikaGameManager::showRewardedAd && SuikaGameManager::loadAd);
    // No ad manager in this test: nothing is available and nothing breaks.
    EXPECT_FALSE(SuikaGameManager::isAdAvailable("reward_watch_for_double_jades"));
    SuikaGameManager::showRewardedAd("reward_watch_for_double_jades");
    ASSERT_TRUE(SuikaGameOverPanel::shareSheet);
    SuikaGameOverPanel::shareSheet(engine::ReadableTexture(8, 8, engine::Color::White()), "Come and play!");
    EXPECT_TRUE(std::filesystem::exists(engine::ShareSheet::OutboxPath() + "/share-0001.png"));
    EXPECT_TRUE(std::filesystem::exists(engine::ShareSheet::OutboxPath() + "/share-0001.txt"));
}

}  // namespace
