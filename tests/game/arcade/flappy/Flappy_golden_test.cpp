#include <gtest/gtest.h>

#include "tests/game/arcade/ArcadeDriver.h"
#include "tests/support/GoldenImage.h"

namespace {

// Mid-flight between the walls, then the results after a crash into the ground.
TEST(FlappyScreens, MatchTheirGoldens) {
    testsupport::HeadlessScreen screen;
    ASSERT_TRUE(screen.ok());
    ArcadeDriver app(5);
    app.Load("Flappy");
    for (int i = 0; i < 4; ++i) {
        engine::EventSystem::InjectPointerDown({270, 480});
        app.Tick();
        engine::EventSystem::InjectPointerUp({270, 480});
        app.Wait(0.45f);
    }
    EXPECT_TRUE(testsupport::MatchesGolden(screen.Read(), "flappy_mid_flight", 3, 40));
    app.Wait(6);
    EXPECT_TRUE(testsupport::MatchesGolden(screen.Read(), "flappy_game_over", 3, 40));
}

}  // namespace
