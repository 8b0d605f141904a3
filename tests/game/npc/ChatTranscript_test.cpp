/*
 * Feeds raw reply strings to ChatTranscript::Printable and compares the exact text that comes
 * back, covering control characters, line breaks, tabs, blank edges and letters outside ASCII.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/npc/ChatTranscript.h"

using QuillFramework::NPC::ChatTranscript;

namespace {
struct PrintableCase {
    const char* name;
    std::string reply;
    std::string shown;
};

class PrintableTest : public ::testing::TestWithParam<PrintableCase> {};

TEST_P(PrintableTest, LeavesOutWhatWouldDrawAsBoxes) { EXPECT_EQ(ChatTranscript::Printable(GetParam().reply), GetParam().shown); }

// The case with a zero byte gives its length, because a plain literal would end at that byte. The
// bytes C2 85 form one UTF-8 control character, so both must go, while C2 A0 shares the lead byte
// and stays: looking at the lead byte alone is not enough.
INSTANTIATE_TEST_SUITE_P(
    Replies, PrintableTest,
    ::testing::Values(PrintableCase{"PlainTextStays", "Hello, traveller.", "Hello, traveller."},
                      PrintableCase{"LineBreaksStayAndCarriageReturnsGo", "one\r\ntwo\rthree", "one\ntwothree"},
                      PrintableCase{"ATabIsASpace", "a\tb", "a b"},
                      PrintableCase{"LowControlsAndDeleteGo", std::string("a\x01\x07\x1b\x7f", 5) + "b", "ab"},
                      PrintableCase{"TheNulByteGoes", std::string("a\0b", 3), "ab"},
                      PrintableCase{"HighControlsGo", "a\xc2\x85\xc2\x9f" "b", "ab"},
                      PrintableCase{"OtherLettersStay", "caf\xc3\xa9 \xe2\x80\xa6 \xc2\xa0\xf0\x9f\x8c\x9f", "caf\xc3\xa9 \xe2\x80\xa6 \xc2\xa0\xf0\x9f\x8c\x9f"},
                      PrintableCase{"BlankEdgesAreTrimmed", "\n\n  Hi there \n", "Hi there"},
                      PrintableCase{"NothingButControlsIsEmpty", "\x02\t\r\n ", ""}),
    [](const auto& p) { return std::string(p.param.name); });
}  // namespace
