/*
 * Checks that settings survive a trip through their JSON file and fall back to the caller's
 * default when a value is missing, mistyped or out of range. It also checks that a failed atomic
 * write leaves the earlier file as it was. Each test works in its own temporary data folder.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Files.h"
#include "engine/core/Settings.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDataDir.h"

using engine::Files;
using engine::Settings;

TEST(Settings, ValuesSurviveAReloadFromTheFile) {
    testsupport::TempDataDir dir;
    Settings::SetInt("AcceptedToS", 1);
    Settings::SetString("MihomoUIDCache", "[\"800000001\"]");
    Settings::Reload();
    EXPECT_EQ(Settings::GetInt("AcceptedToS"), 1);
    EXPECT_EQ(Settings::GetString("MihomoUIDCache"), "[\"800000001\"]");
    Settings::DeleteKey("AcceptedToS");
    // Reloading after the delete shows that the key is gone from the file as well, not just from
    // memory.
    Settings::Reload();
    EXPECT_FALSE(Settings::HasKey("AcceptedToS"));
}

TEST(Settings, MissingOrMistypedKeysGiveTheDefault) {
    testsupport::TempDataDir dir;
    Settings::SetString("word", "x");
    Settings::SetInt("number", 3);
    // Nothing is converted between types: neither text to a number nor the number 3 to "3".
    EXPECT_EQ(Settings::GetInt("word", 7), 7);
    EXPECT_EQ(Settings::GetString("number", "d"), "d");
    EXPECT_EQ(Settings::GetInt("absent", -1), -1);
}

TEST(Settings, CorruptFileStartsEmptyWithAWarning) {
    testsupport::TempDataDir dir;
    std::ofstream(dir.File(Settings::FILE_NAME)) << "{ not json";
    // Set up before GetInt, since the warning is raised by that read.
    testsupport::LogCapture logs;
    EXPECT_EQ(Settings::GetInt("AcceptedToS", 0), 0);
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Warning, "not valid JSON"));
}

TEST(Files, FailedAtomicWriteLeavesTheOldFileWhole) {
    testsupport::TempDataDir dir;
    const auto path = dir.File("save.json");
    ASSERT_TRUE(Files::WriteAtomic(path, "old contents"));
    Files::SimulateWriteFailure(true);
    std::string error;
    EXPECT_FALSE(Files::WriteAtomic(path, "new", &error));
    EXPECT_FALSE(error.empty());
    // The switch stays on until turned off, so it must be reset here or later writes would fail
    // too.
    Files::SimulateWriteFailure(false);
    EXPECT_EQ(Files::ReadText(path).value(), "old contents");
    EXPECT_FALSE(Files::Exists(path + ".tmp"));
}

TEST(Files, WriteIntoAMissingFolderFailsCleanly) {
    testsupport::TempDataDir dir;
    std::string error;
    EXPECT_FALSE(Files::WriteAtomic(dir.File("no/such/folder/file.json"), "x", &error));
    EXPECT_NE(error.find("Cannot create"), std::string::npos);
}

TEST(Settings, IntegersOutsideTheirRangeGiveTheDefault) {
    testsupport::TempDataDir dir;
    std::ofstream(dir.File(Settings::FILE_NAME))
        << R"({"AcceptedToS": 4294967296, "wrap1": 4294967297, "low": -2147483649, "frac": 1.5, "ok": -2147483648})";
    // Cut to 32 bits, 4294967296 would be 0, 4294967297 would be 1 and -2147483649 would be
    // 2147483647. The default of 7 differs from all of these, so wrapping cannot pass unnoticed.
    EXPECT_EQ(Settings::GetInt("AcceptedToS", 7), 7);
    EXPECT_EQ(Settings::GetInt("wrap1", 7), 7);
    EXPECT_EQ(Settings::GetInt("low", 7), 7);
    EXPECT_EQ(Settings::GetInt("frac", 7), 7);
    EXPECT_EQ(Settings::GetInt("ok", 7), -2147483647 - 1);
}
