#include <gtest/gtest.h>

#include "engine/core/Files.h"
#include "tests/game/arcade/maze/MazeDriver.h"
#include "tests/support/GoldenImage.h"

namespace {
std::shared_ptr<MazeContent> ShippedMazes() { return std::make_shared<MazeContent>(MazeContent::Load(engine::Files::ContentPath())); }
}  // namespace

// The level selector, the first shipped maze waiting for its first swipe, then in a frightened chase, then the game-over panel.
TEST(PacmanScene, TheLevelSelectorAndTheShippedMazeAtStartFrightenedAndGameOver) {
    testsupport::HeadlessScreen screen(270, 480);
    ASSERT_TRUE(screen.ok());
    FakeMazeAds ads;
    ads.available = false;
    MazeDriver d(ShippedMazes(), 3);
    d.ads = &ads;
    d.Wait(0.2f);
    EXPECT_TRUE(testsupport::MatchesGolden(screen.Read(), "maze_level_select", 3, 40));
    ASSERT_TRUE(d.Tap("PlayButton"));
    d.Wait(0.2f);
    EXPECT_TRUE(testsupport::MatchesGolden(screen.Read(), "maze_start", 3, 40));

    d.Key(SDLK_LEFT);
    d.Wait(4);
    d.gm()->ChangeGhostState(GhostState::Frightened);
    d.Wait(0.5f);
    EXPECT_TRUE(testsupport::MatchesGolden(screen.Read(), "maze_frightened", 3, 40));

    d.gm()->OnPacmanDied();
    d.Wait(2.3f);
    ASSERT_TRUE(d.resultPanel()->Interactive());
    EXPECT_TRUE(testsupport::MatchesGolden(screen.Read(), "maze_game_over", 3, 40));
}

// The small maze's scripted run to its victory panel, once the wall flash is over.
TEST(PacmanScene, TheVictoryPanel) {
    testsupport::HeadlessScreen screen(270, 480);
    ASSERT_TRUE(screen.ok());
    FakeMazeAds ads;
    MazeDriver d(SmallMazeContent(), SMALL_MAZE_RUN_SEED);
    d.ads = &ads;
    d.Play(SMALL_MAZE_RUN, 60 * 40);
    ASSERT_TRUE(d.gm()->Won());
    d.Wait(0.5f);
    EXPECT_TRUE(testsupport::MatchesGolden(screen.Read(), "maze_victory", 3, 40));
}

// The death screen back after an ad that could not be shown, and the selector when a level was refused.
TEST(PacmanScene, TheNoticesOfAFailedAdAndOfARefusedLevel) {
    testsupport::HeadlessScreen screen(270, 480);
    ASSERT_TRUE(screen.ok());
    FakeMazeAds ads;
    ads.showFails = true;
    auto content = ShippedMazes();
    content->refusedMaps.push_back("maze/map3.json");
    MazeDriver d(content, 3);
    d.ads = &ads;
    d.Wait(0.2f);
    EXPECT_TRUE(testsupport::MatchesGolden(screen.Read(), "maze_level_refused", 3, 40));
    ASSERT_TRUE(d.Tap("PlayButton"));
    d.Key(SDLK_LEFT);
    d.Wait(1);
    d.gm()->OnPacmanDied();
    d.Wait(1.6f);
    ASSERT_TRUE(d.Tap("WatchAdsButton"));
    d.Wait(0.6f);
    ASSERT_TRUE(d.deathScreen()->Shown());
    EXPECT_TRUE(testsupport::MatchesGolden(screen.Read(), "maze_ad_failed", 3, 40));
}
