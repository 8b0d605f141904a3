/*
 * Exercises a bank of texts kept under keys: adding, reading, removing by position, and saving as
 * JSON under a user's name. Misses return false or nothing, and a failed removal also logs an
 * error.
 */
#include "game/npc/MemoryBankManager.h"

#include <gtest/gtest.h>

#include "engine/core/Files.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDataDir.h"

using OpenAI::MemoryBankManager;

namespace {

TEST(MemoryBankManager, KeepsEachTextOnceAndRemovesByIndex) {
    testsupport::LogCapture log;
    MemoryBankManager bank;
    bank.UpdateMemoryBank("quiz", "a");
    bank.UpdateMemoryBank("quiz", "b");
    bank.UpdateMemoryBank("quiz", "a");
    EXPECT_EQ(bank.TryRetrieveFromMemoryBank("quiz"), (std::vector<std::string>{"a", "b"}));
    EXPECT_FALSE(bank.TryRetrieveFromMemoryBank("other"));
    EXPECT_TRUE(bank.RemoveFromMemoryBank("quiz", 0));
    EXPECT_EQ(bank.TryRetrieveFromMemoryBank("quiz"), (std::vector<std::string>{"b"}));
    // Removing index 0 moved b down into its place, so index 1 is now past the end.
    EXPECT_FALSE(bank.RemoveFromMemoryBank("quiz", 1));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Key quiz does not have 1 memory"));
    EXPECT_FALSE(bank.RemoveFromMemoryBank("nope", 0));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Key nope not contained in bank"));
}

TEST(MemoryBankManager, SavesOnlyUnderAPlainUserName) {
    testsupport::TempDataDir dir;
    testsupport::LogCapture log;
    MemoryBankManager bank;
    bank.UpdateMemoryBank("k", "v");
    ASSERT_TRUE(bank.SaveToDisk("player_1-a"));
    EXPECT_EQ(engine::Files::ReadText(dir.File("Resources/MemoryBank/player_1-a.json")), R"({"k":["v"]})");
    // The name becomes part of a path, so separators, dots, non-ASCII letters and the empty name
    // are refused. The explicit length 3 keeps the NUL byte; without it the string would end after
    // a, which is a plain name.
    for (const std::string& name : std::vector<std::string>{"", "..", "../../evil", "a/b", "a\\b", "name.json", "ünïcode", std::string("a\0b", 3)})
        EXPECT_FALSE(bank.SaveToDisk(name)) << name;
}

}  // namespace
