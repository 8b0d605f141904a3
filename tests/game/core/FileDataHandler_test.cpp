/*
 * Runs FileDataHandler against real files in a temporary folder. A test plants bytes, calls Load
 * or Save, then checks the record, the captured log lines and what is left on disk. Tables of
 * cases drive the suites for readable texts, unreadable texts and refused names; single tests
 * cover missing files, repeated bad reads and failed writes. Where the stored result matters, a
 * second handler or a raw byte read looks at the file itself, so state inside the first handler
 * cannot hide a bad write.
 */
#include "game/core/FileDataHandler.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <iterator>
#include <vector>

#include "SaveTestSupport.h"

using supabase::QuillFramework::Scripts::SaveLoadSystem::FileDataHandler;

using engine::LogLevel;
namespace fs = std::filesystem;

namespace {

// The check is a plain function pointer, so the lambdas in the table cannot capture anything; each
// has to judge the record from the record alone.
struct ReadCase {
    const char* name;
    const char* text;
    bool (*check)(const GameData&);
};

class SaveFileReading : public ::testing::TestWithParam<ReadCase> {};

struct BadCase {
    const char* name;
    // Held as std::string and not as a C string because one case starts with a zero byte, which
    // would otherwise end the text at once.
    std::string text;
};

class UnreadableSaveFile : public ::testing::TestWithParam<BadCase> {};

// Shares BadCase with the unreadable texts, but here the text is the file name handed to the
// handler, not the file's contents.
class RefusedFileName : public ::testing::TestWithParam<BadCase> {};

// The jade amount marks which save a later Load came from; the owned item puts something in the
// record's list as well.
GameData RecordWithJade(int jade) {
    GameData d;
    d.stellarJade = jade;
    d.AddItemObtained(ObtainedItem("lc_1", ItemType::Lightcone));
    return d;
}

}  // namespace

TEST_P(SaveFileReading, ReadsTheRecord) {
    const auto& c = GetParam();
    TempDataDir dir;
    WriteBytes(dir.File("save.json"), c.text);
    LogCapture log;
    const auto loaded = FileDataHandler(dir.path(), "save.json").Load();
    // Stops here when there is no record, since the next line dereferences the optional.
    ASSERT_TRUE(loaded.has_value());
    EXPECT_TRUE(c.check(*loaded));
    EXPECT_EQ(CountLevel(log, LogLevel::Error), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Members, SaveFileReading,
    ::testing::Values(
        ReadCase{"UnknownMembersAreIgnored", R"({"stellarJade": 7, "petName": "Pom", "extra": {"a": [1, 2]}})",
                 [](const GameData& d) { return d.stellarJade == 7; }},
        ReadCase{"AbsentMembersKeepNewRecordValues", R"({"goldenTrash": 3})",
                 [](const GameData& d) {
                     // Only goldenTrash comes from the text. The other three are the values of a
                     // fresh GameData, so changing a starting balance means changing this case and
                     // the null scalar case below.
                     return d.goldenTrash == 3 && d.stellarJade == 10000 && d.miniGameTicket == 5 &&
                            d.starRailSpecialPass == 100;
                 }},
        ReadCase{"MembersInAnyOrder", R"({"flappyBirdHighscore": 9, "isCreator": true, "starRailPass": 4})",
                 [](const GameData& d) { return d.flappyBirdHighscore == 9 && d.isCreator && d.starRailPass == 4; }},
        ReadCase{"NullListsReadEmpty",
                 R"({"obtainedItems": null, "gachaHistory": null, "characterEquippedClothings": [{"characterID": "c", "clotheIDs": null}], "obtainedItemsDict": null, "suikaHighscores": null})",
                 [](const GameData& d) {
                     // A null list inside a list entry empties only that inner list: the clothing
                     // entry for "c" itself is kept, hence the size of 1.
                     return d.obtainedItems.empty() && d.gachaHistory.empty() && d.suikaHighscores.empty() &&
                            d.characterEquippedClothings.size() == 1 && d.characterEquippedClothings[0].clotheIDs.empty();
                 }},
        ReadCase{"NullScalarsKeepNewRecordValues", R"({"stellarJade": null, "isCreator": null})",
                 [](const GameData& d) { return d.stellarJade == 10000 && !d.isCreator; }},
        ReadCase{"IndexIsRebuiltFromTheOwnedItems",
                 R"({"obtainedItems": [{"itemID": "a", "quantity": 2, "itemType": 1}], "obtainedItemsDict": {"ghost": true, "a": false}})",
                 [](const GameData& d) {
                     // The stored index contradicts the item list on purpose: it claims "ghost"
                     // and denies "a". Only the list counts, so the rebuilt index has the single
                     // entry "a".
                     return d.HasObtainedItem("a") && !d.HasObtainedItem("ghost") && d.obtainedItemsDict.size() == 1;
                 }},
        ReadCase{"IndexMissingIsRebuilt", R"({"obtainedItems": [{"itemID": "a", "quantity": 1, "itemType": 0}]})",
                 [](const GameData& d) { return d.HasObtainedItem("a"); }},
        ReadCase{"OwnedItemsKeepTheirStoredQuantity",
                 R"({"obtainedItems": [{"itemID": "a", "quantity": 7, "itemType": 3}]})",
                 [](const GameData& d) {
                     // The item type is stored as a number, and 3 must read as Costume. Reordering
                     // the enum would change the meaning of files already saved.
                     return d.obtainedItems.size() == 1 && d.obtainedItems[0].quantity == 7 &&
                            d.obtainedItems[0].itemType == ItemType::Costume;
                 }},
        ReadCase{"WholeFloatsReadAsNumbers", R"({"stellarJade": 250.0})",
                 [](const GameData& d) { return d.stellarJade == 250; }}),
    CaseName());

// A missing file is a normal first start, so Load gives no record and logs no error. Neither
// "nested" nor "deeper" exists beforehand, so Save has to create both levels.
TEST(SaveFile, MissingFileGivesNoRecordAndTheFirstSaveCreatesItsFolder) {
    TempDataDir dir;
    const std::string folder = dir.File("nested/deeper");
    FileDataHandler handler(folder, "save.json");
    LogCapture log;
    EXPECT_FALSE(handler.Load().has_value());
    EXPECT_EQ(CountLevel(log, LogLevel::Error), 0);

    ASSERT_TRUE(handler.Save(GameData()));
    EXPECT_TRUE(HasLine(log, LogLevel::Log, engine::Files::Join(folder, "save.json")));
    EXPECT_TRUE(fs::exists(engine::Files::Join(folder, "save.json")));
    // No temporary is left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

// Zero bytes count as no save at all. A file holding just "{" is treated differently: that one is
// logged as an error and kept aside.
TEST(SaveFile, EmptyFileGivesNoRecordWithoutAnError) {
    TempDataDir dir;
    WriteBytes(dir.File("save.json"), "");
    LogCapture log;
    EXPECT_FALSE(FileDataHandler(dir.path(), "save.json").Load().has_value());
    EXPECT_EQ(CountLevel(log, LogLevel::Error), 0);
    EXPECT_FALSE(fs::exists(dir.File("save.json.corrupt")));
}

TEST(SaveFile, SaveDropsMembersTheRecordDoesNotHave) {
    TempDataDir dir;
    WriteBytes(dir.File("save.json"), R"({"stellarJade": 7, "petName": "Pom"})");
    FileDataHandler handler(dir.path(), "save.json");
    ASSERT_TRUE(handler.Save(*handler.Load()));
    const std::string text = ReadBytes(dir.File("save.json"));
    EXPECT_EQ(text.find("petName"), std::string::npos);
    // The comma after the 7 rules out a longer number such as 70. The search also fixes the space
    // after the colon, so a change in the written layout fails here.
    EXPECT_NE(text.find("\"stellarJade\": 7,"), std::string::npos);
}

TEST_P(UnreadableSaveFile, IsLoggedKeptAsideAndNotOverwrittenByTheNextSave) {
    const auto& c = GetParam();
    TempDataDir dir;
    WriteBytes(dir.File("save.json"), c.text);
    FileDataHandler handler(dir.path(), "save.json");
    LogCapture log;

    EXPECT_FALSE(handler.Load().has_value());
    // The expected text ends at the line break after the path; the reason that follows differs
    // between cases and is left open.
    EXPECT_TRUE(HasLineStarting(log, LogLevel::Error, "Error occured when reading data from file: " + dir.File("save.json") + "\n"));
    EXPECT_EQ(handler.KeptAsidePath(), dir.File("save.json.corrupt"));

    ASSERT_TRUE(handler.Save(RecordWithJade(1)));
    // The copy must match the planted text byte for byte even after a new save has taken the
    // original name.
    EXPECT_EQ(ReadBytes(dir.File("save.json.corrupt")), c.text);
    EXPECT_EQ(FileDataHandler(dir.path(), "save.json").Load()->stellarJade, 1);
}

// Several cases are valid JSON whose numbers do not fit. 4294967297 is 2^32 + 1 and would turn
// into a plausible 1 if cut to 32 bits; 18446744073709551615 is 2^64 - 1 and would turn into -1 if
// taken as signed. 1.5 is refused, while 250.0 in the readable table passes because nothing is
// lost.
INSTANTIATE_TEST_SUITE_P(
    Texts, UnreadableSaveFile,
    ::testing::Values(BadCase{"OnlyAnOpeningBrace", "{"}, BadCase{"Truncated", R"({"stellarJade": 12, "obtainedIte)"},
                      BadCase{"NotJson", "hello"}, BadCase{"AList", "[1, 2]"},
                      BadCase{"WrongMemberType", R"({"stellarJade": "lots"})"},
                      BadCase{"WrongNestedType", R"({"obtainedItems": [{"itemID": 5}]})"},
                      BadCase{"NumberOutOfRange", R"({"stellarJade": 99999999999})"},
                      BadCase{"FractionalNumber", R"({"stellarJade": 1.5})"},
                      BadCase{"NumberWrapsTo32Bits", R"({"stellarJade": 4294967297})"},
                      BadCase{"UnsignedOutOfRange", R"({"obtainedItems": [{"itemID": "a", "quantity": 18446744073709551615, "itemType": 0}]})"},
                      // The cloud reader's check of a record holds for the file too.
                      BadCase{"NegativeBalance", R"({"stellarJade": -500})"},
                      BadCase{"NegativeTickets", R"({"miniGameTicket": -1})"},
                      BadCase{"OwnedNone", R"({"obtainedItems": [{"itemID": "a", "quantity": 0, "itemType": 0}]})"},
                      BadCase{"BinaryGarbage", std::string("\x00\xff\x10{", 4)}),
    CaseName());

// The two texts differ so that the copies can be told apart: the first keeps the plain ".corrupt"
// name and the second moves on to ".corrupt.1" instead of replacing it.
TEST(SaveFile, ASecondBadReadKeepsBothCopies) {
    TempDataDir dir;
    FileDataHandler handler(dir.path(), "save.json");
    WriteBytes(dir.File("save.json"), "{first");
    EXPECT_FALSE(handler.Load().has_value());
    WriteBytes(dir.File("save.json"), "{second");
    EXPECT_FALSE(handler.Load().has_value());
    EXPECT_EQ(ReadBytes(dir.File("save.json.corrupt")), "{first");
    EXPECT_EQ(ReadBytes(dir.File("save.json.corrupt.1")), "{second");
}

// Leftovers of saves killed mid-write go at the next start (a load) or save; a temporary that a live
// process may still be writing, and other files' temporaries, stay.
class StraySaveTemporaries : public ::testing::TestWithParam<bool> {};

TEST_P(StraySaveTemporaries, AreRemovedUnlessAWriterMayStillOwnThem) {
    const bool bySave = GetParam();
    TempDataDir dir;
    // A good save must be there first, so that the Load variant has a record with 3 jade to
    // return.
    ASSERT_TRUE(FileDataHandler(dir.path(), "save.json").Save(RecordWithJade(3)));
    // A temporary carrying this process's own id is expected to go too, although the process is
    // alive.
    const std::string own = std::to_string(::getpid());
    // A process id above any the system hands out: that writer is gone.
    const std::vector<std::string> stale = {"save.json.tmp", "save.json.tmp.2147483000.1", "save.json.tmp." + own + ".99"};
    // Process 1 is running on any Unix system, so its temporary may still have a writer. The
    // others belong to another save, share only the start of the name, or are a kept copy of a bad
    // file.
    const std::vector<std::string> kept = {"save.json.tmp.1.4", "other.json.tmp.2147483000.1", "save.json.tmpfile",
                                           "save.json.corrupt"};
    for (const auto& name : stale) WriteBytes(dir.File(name), "{\"stellarJa");
    for (const auto& name : kept) WriteBytes(dir.File(name), "{}");

    FileDataHandler handler(dir.path(), "save.json");
    LogCapture log;
    if (bySave) {
        ASSERT_TRUE(handler.Save(RecordWithJade(4)));
    } else {
        ASSERT_EQ(handler.Load()->stellarJade, 3);
    }
    for (const auto& name : stale) EXPECT_FALSE(fs::exists(dir.File(name))) << name;
    for (const auto& name : kept) EXPECT_TRUE(fs::exists(dir.File(name))) << name;
    // The 3 is the number of stale names above; adding one to that list changes this message.
    EXPECT_TRUE(HasLine(log, LogLevel::Log, "Removed 3 temporary save file(s) left by an interrupted save"));
    EXPECT_EQ(FileDataHandler(dir.path(), "save.json").Load()->stellarJade, bySave ? 4 : 3);
}

INSTANTIATE_TEST_SUITE_P(Triggers, StraySaveTemporaries, ::testing::Bool(),
                         [](const auto& p) { return p.param ? std::string("Save") : std::string("Load"); });

TEST(SaveFile, FailedWriteReportsFailureAndLeavesTheOldFileIntact) {
    TempDataDir dir;
    FileDataHandler handler(dir.path(), "save.json");
    ASSERT_TRUE(handler.Save(RecordWithJade(500)));
    const std::string before = ReadBytes(dir.File("save.json"));

    // The switch is static and outlives the handler. The check before it is turned off again is an
    // EXPECT, because a failing ASSERT would leave the test with writes still failing for those
    // that follow.
    engine::Files::SimulateWriteFailure(true);
    LogCapture log;
    EXPECT_FALSE(handler.Save(RecordWithJade(9)));
    engine::Files::SimulateWriteFailure(false);

    EXPECT_TRUE(HasLineStarting(log, LogLevel::Error, "Error occured when saving data to file: " + dir.File("save.json") + "\n"));
    EXPECT_EQ(ReadBytes(dir.File("save.json")), before);
    EXPECT_EQ(handler.Load()->stellarJade, 500);
}

TEST_P(RefusedFileName, IsRefusedWithAClearErrorAndNothingIsWritten) {
    const auto& c = GetParam();
    TempDataDir dir;
    // The handler gets a folder one level below the temporary root, so a file written through
    // "../save.json" would land in the root and be counted at the end.
    const std::string inner = dir.File("inner");
    fs::create_directories(inner);
    LogCapture log;
    FileDataHandler handler(inner, c.text);

    // Neither Save nor Load has run yet, so the refusal comes from the constructor. That is why
    // the log capture has to exist before the handler.
    EXPECT_TRUE(HasLineStarting(log, LogLevel::Error, "Refusing save file name \"" + engine::Log::Escape(c.text) + "\""));
    EXPECT_FALSE(handler.Save(GameData()));
    EXPECT_FALSE(handler.Load().has_value());
    // Nothing anywhere in the temporary tree but the empty inner folder.
    EXPECT_EQ(std::distance(fs::recursive_directory_iterator(dir.path()), fs::recursive_directory_iterator()), 1);
}

// The backslash name is an ordinary file name on Unix, yet it is refused like the forward slash.
INSTANTIATE_TEST_SUITE_P(Names, RefusedFileName,
                         ::testing::Values(BadCase{"ParentFolder", "../save.json"}, BadCase{"Subfolder", "sub/save.json"},
                                           BadCase{"Backslash", "sub\\save.json"}, BadCase{"DotDot", ".."},
                                           BadCase{"Dot", "."}, BadCase{"Empty", ""},
                                           BadCase{"Absolute", "/tmp/save.json"}),
                         CaseName());
