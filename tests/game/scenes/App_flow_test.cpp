/*
 * Runs the whole App headless in a temporary data folder for a fixed number of frames, then reads
 * back what the run left on disk: the log in one test, the save record in the other.
 */
#include <gtest/gtest.h>

#include "engine/core/Files.h"
#include "game/scenes/App.h"
#include "game/scenes/GameScenes.h"
#include "tests/support/TempDataDir.h"

TEST(AppRun, HeadlessRunStopsAfterItsFramesAndWritesItsLogInTheDataFolder) {
    testsupport::TempDataDir dir;
    App app({.headless = true, .frames = 3, .dataDir = dir.path()});
    EXPECT_EQ(app.Run(), 0);
    auto log = engine::Files::ReadText(dir.File("player.log"));
    ASSERT_TRUE(log.has_value());
    EXPECT_NE(log->find("Quit after 3 frames"), std::string::npos);
}

TEST(AppRun, EndOfAHeadlessRunSavesAsAQuitDoes) {
    testsupport::TempDataDir dir;
    App app({.headless = true, .frames = 2, .dataDir = dir.path()});
    ASSERT_EQ(app.Run(), 0);
    auto save = engine::Files::ReadText(dir.File(SAVE_FILE_NAME));
    ASSERT_TRUE(save.has_value());
    // No save was put in the folder beforehand, so this is the jade of a fresh record.
    EXPECT_NE(save->find("\"stellarJade\": 10000"), std::string::npos);
}
