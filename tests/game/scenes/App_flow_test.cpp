#include <gtest/gtest.h>

#include "engine/core/Files.h"
#include "game/scenes/App.h"
#include "tests/support/TempDataDir.h"

TEST(AppRun, HeadlessRunStopsAfterItsFramesAndWritesItsLogInTheDataFolder) {
    testsupport::TempDataDir dir;
    App app({.headless = true, .frames = 3, .dataDir = dir.path()});
    EXPECT_EQ(app.Run(), 0);
    auto log = engine::Files::ReadText(dir.File("player.log"));
    ASSERT_TRUE(log.has_value());
    EXPECT_NE(log->find("Quit after 3 frames"), std::string::npos);
}
