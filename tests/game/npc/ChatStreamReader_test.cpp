/*
 * Feeds event-stream text to a reader in pieces and checks that whole lines come back however the
 * bytes were split. Feed returns the lines ended so far, Finish the unterminated rest, and Payload
 * strips one line to its data.
 */
#include "game/npc/ChatStreamReader.h"

#include <gtest/gtest.h>

using OpenAI::ChatStreamReader;

namespace {

// Mixes a CRLF ending, blank lines, multi-byte text and a last line without a newline, which only
// Finish can release.
const std::string STREAM = "data: {\"c\":\"Hé\"}\r\n\ndata: {\"c\":\"日本\"}\n\n: keep-alive\n\ndata: [DONE]";

std::vector<std::string> ReadInTwo(std::size_t cut) {
    ChatStreamReader reader;
    auto lines = reader.Feed(std::string_view(STREAM).substr(0, cut));
    for (auto& l : reader.Feed(std::string_view(STREAM).substr(cut))) lines.push_back(l);
    for (auto& l : reader.Finish()) lines.push_back(l);
    return lines;
}

TEST(ChatStreamReader, EveryCutGivesTheSameWholeLines) {
    const std::vector<std::string> whole = {"data: {\"c\":\"Hé\"}", "data: {\"c\":\"日本\"}", ": keep-alive", "data: [DONE]"};
    // Includes cuts inside the two- and three-byte characters and between \r and \n.
    for (std::size_t cut = 0; cut <= STREAM.size(); ++cut) EXPECT_EQ(ReadInTwo(cut), whole) << "cut at " << cut;
}

TEST(ChatStreamReader, HoldsAPartialLineUntilItEnds) {
    ChatStreamReader reader;
    EXPECT_TRUE(reader.Feed("data: {\"a\":").empty());
    EXPECT_EQ(reader.Feed("1}\n"), std::vector<std::string>{"data: {\"a\":1}"});
    EXPECT_TRUE(reader.Finish().empty());
}

// A line without the prefix passes unchanged, so a reply that is plain JSON survives.
TEST(ChatStreamReader, PayloadDropsTheDataPrefixAndComments) {
    EXPECT_EQ(ChatStreamReader::Payload("data: {\"a\":1}"), "{\"a\":1}");
    EXPECT_EQ(ChatStreamReader::Payload("data:{\"a\":1}"), "{\"a\":1}");
    EXPECT_EQ(ChatStreamReader::Payload(": ping"), "");
    EXPECT_EQ(ChatStreamReader::Payload("{\"whole\":true}"), "{\"whole\":true}");
}

}  // namespace
