/*
 * Checks App::ParseArguments against a table. Each row holds an argument list and either the
 * options it must give or a fragment of the error that must explain the refusal.
 */
#include <gtest/gtest.h>

#include "game/scenes/App.h"

namespace {
struct ArgCase {
    std::vector<std::string> args;
    bool ok;
    bool headless;
    int frames;
    std::string errorFragment;
};
class AppArguments : public ::testing::TestWithParam<ArgCase> {};
}  // namespace

TEST_P(AppArguments, ParsesOrExplains) {
    const auto& c = GetParam();
    std::string error;
    auto o = App::ParseArguments(c.args, error);
    // An ASSERT, because the lines below read through the optional; on a mismatch the parser's own
    // error is printed.
    ASSERT_EQ(o.has_value(), c.ok) << error;
    if (c.ok) {
        EXPECT_EQ(o->headless, c.headless);
        EXPECT_EQ(o->frames, c.frames);
    } else {
        EXPECT_NE(error.find(c.errorFragment), std::string::npos) << error;
    }
}

// A frame count of -1 means that none applies: without --headless, or when --script is given
// without --frames. So --headless alone gets the default count, while a script with "--frames 50"
// gets 50 in either argument order. "12abc" is refused although it begins with digits.
INSTANTIATE_TEST_SUITE_P(
    Table, AppArguments,
    ::testing::Values(ArgCase{{}, true, false, -1, ""}, ArgCase{{"--headless"}, true, true, App::DEFAULT_HEADLESS_FRAMES, ""},
                      ArgCase{{"--headless", "--frames", "5", "--data-dir", "/tmp/x"}, true, true, 5, ""},
                      ArgCase{{"--frames"}, false, false, 0, "needs a value"},
                      ArgCase{{"--frames", "0"}, false, false, 0, "at least 1"},
                      ArgCase{{"--frames", "12abc"}, false, false, 0, "whole number"},
                      ArgCase{{"--data-dir", ""}, false, false, 0, "needs a folder"},
                      ArgCase{{"--fullscreen"}, false, false, 0, "unknown option '--fullscreen'"},
                      ArgCase{{"--headless", "--script", "run.txt"}, true, true, -1, ""},
                      ArgCase{{"--script", "run.txt", "--headless", "--frames", "50"}, true, true, 50, ""},
                      ArgCase{{"--script"}, false, false, 0, "needs a value"},
                      ArgCase{{"--script", ""}, false, false, 0, "needs a file"}),
    [](const auto& param) { return "case" + std::to_string(param.index); });
