/*
 * Runs the whole App from a script that enters both games by scene name, then reads the save file
 * back to confirm what the run left behind.
 */
#include <gtest/gtest.h>

#include "engine/core/Files.h"
#include "game/core/FileDataHandler.h"
#include "game/scenes/App.h"
#include "game/scenes/GameScenes.h"
#include "tests/support/TempDataDir.h"

namespace {

using supabase::QuillFramework::Scripts::SaveLoadSystem::FileDataHandler;

// A headless scripted run reaches both games by their names.
TEST(ArcadeScript, AScriptLoadsTheGamesByNameAndPlaysThem) {
    testsupport::TempDataDir dir;
    const std::string path = dir.File("run.txt");
    ASSERT_TRUE(engine::Files::WriteAtomic(path, "wait 4\nscene Suika\nwait 1\ntap DropButton\nwait 2\ntap DropButton\nwait 1\n"
                                                 "scene Flappy\nwait 0.5\ntap 270 480\nwait 1\nquit\n"));
    App app({.headless = true, .dataDir = dir.path(), .scriptPath = path});
    EXPECT_EQ(app.Run(), 0);
    const auto saved = FileDataHandler(dir.path(), SAVE_FILE_NAME).Load();
    // Stops the test here if there is no save, before the next line dereferences the optional.
    ASSERT_TRUE(saved.has_value());
    EXPECT_TRUE(saved->HasObtainedItem("suika_skinpack_default"));
}

}  // namespace
