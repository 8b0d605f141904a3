/*
 * Runs the whole app headless from a script of steps and judges it by its exit code, its log and
 * the files it leaves. Run() returns 0 for a script carried out, 1 for a step that failed or was
 * cut short and 2 for a script that can't be read.
 */
#include <gtest/gtest.h>

#include "engine/core/Files.h"
#include "engine/render/ReadableTexture.h"
#include "game/scenes/App.h"
#include "tests/support/TempDataDir.h"

namespace {
// Uses EXPECT because ASSERT can't return from a function with a result. The scripts share one
// file name, so a run has to finish before the next script is written.
std::string WriteScript(const testsupport::TempDataDir& dir, const std::string& text) {
    const std::string path = dir.File("run.txt");
    EXPECT_TRUE(engine::Files::WriteAtomic(path, text));
    return path;
}
}  // namespace

TEST(AppScript, HeadlessScriptRunsItsStepsAndEndsTheRunOnQuit) {
    testsupport::TempDataDir dir;
    const std::string shot = dir.File("start.png");
    // Two frames plus one each for screenshot, dump and tap fits the 5 in the log. The 100 frames
    // after quit must not run.
    const std::string script = WriteScript(dir, "frames 2\nscreenshot " + shot + "\ndump\ntap 270 480\nquit\nframes 100\n");
    App app({.headless = true, .dataDir = dir.path(), .scriptPath = script});
    EXPECT_EQ(app.Run(), 0);
    EXPECT_TRUE(engine::ReadableTexture::LoadPNG(shot));
    auto log = engine::Files::ReadText(dir.File("player.log"));
    ASSERT_TRUE(log.has_value());
    EXPECT_NE(log->find("Quit after 5 frames"), std::string::npos) << *log;
}

TEST(AppScript, AStepThatCannotBeDoneOrAScriptThatCannotBeReadFailsTheRun) {
    testsupport::TempDataDir dir;
    App failing({.headless = true, .dataDir = dir.path(), .scriptPath = WriteScript(dir, "frames 1\ntap No Such Button\n")});
    EXPECT_EQ(failing.Run(), 1);
    auto log = engine::Files::ReadText(dir.File("player.log"));
    ASSERT_TRUE(log.has_value());
    EXPECT_NE(log->find("Script line 2 (tap No Such Button): no active object named 'No Such Button'"), std::string::npos) << *log;

    // The limit of 3 frames ends the run before the script's 10 are done, which counts as a
    // failure.
    App tooShort({.headless = true, .frames = 3, .dataDir = dir.path(), .scriptPath = WriteScript(dir, "frames 10\n")});
    EXPECT_EQ(tooShort.Run(), 1);

    App unreadable({.headless = true, .dataDir = dir.path(), .scriptPath = WriteScript(dir, "frames 1\nfly away\n")});
    EXPECT_EQ(unreadable.Run(), 2);
    // Read again, because the text held in log dates from the first run.
    log = engine::Files::ReadText(dir.File("player.log"));
    ASSERT_TRUE(log.has_value());
    EXPECT_NE(log->find("line 2: unknown step 'fly'"), std::string::npos);
}
