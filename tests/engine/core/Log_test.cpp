#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace {
struct EscapeCase {
    std::string outside;
    std::string logged;
};
}  // namespace

// Whatever outside text holds, its escaped form is one line that reads back to the same bytes.
TEST(LogEscape, TurnsControlCharactersIntoEscapesAndKeepsTheRest) {
    const EscapeCase cases[] = {
        {"https://example.com/a?b=c", "https://example.com/a?b=c"},
        {"a\n[error] forged", "a\\n[error] forged"},
        {"cr\rlf\n", "cr\\rlf\\n"},
        {"tab\there", "tab\\there"},
        {std::string("nul\0end", 7), "nul\\x00end"},
        {"\x1b[2Jclear", "\\x1b[2Jclear"},
        {"del\x7f", "del\\x7f"},
        {"a\\nb", "a\\\\nb"},  // a written backslash-n stays told apart from a line break
        {"Zürich 東京", "Zürich 東京"},
    };
    for (const auto& c : cases) EXPECT_EQ(engine::Log::Escape(c.outside), c.logged) << c.logged;
}
