#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/Files.h"
#include "game/scenes/App.h"
#include "tests/support/TempDataDir.h"

namespace {

// The fenced block that follows the marker in the README, as a newcomer would copy it.
std::string FirstScriptOfTheReadme() {
    const auto readme = engine::Files::ReadText(std::string(GACHA_SOURCE_DIR) + "/README.md");
    if (!readme) return "";
    const auto marker = readme->find("<!-- first-script -->");
    if (marker == std::string::npos) return "";
    const auto open = readme->find("```text\n", marker);
    if (open == std::string::npos) return "";
    const auto body = open + 8;
    const auto close = readme->find("```", body);
    return close == std::string::npos ? "" : readme->substr(body, close - body);
}

}  // namespace

// The README's first script, run as it says: headless, a fresh data folder, from the folder that gets
// the screenshot.
TEST(ReadmeScript, TheFirstScriptRunsAsWrittenOnAFreshDataFolder) {
    const std::string script = FirstScriptOfTheReadme();
    ASSERT_FALSE(script.empty()) << "the README's first script is marked and fenced";
    testsupport::TempDataDir work;
    testsupport::TempDataDir data;  // made last: it is the data folder the settings read
    ASSERT_TRUE(engine::Files::WriteAtomic(work.File("first.txt"), script));
    const auto before = std::filesystem::current_path();
    std::filesystem::current_path(work.path());
    App app({.headless = true, .dataDir = data.path(), .scriptPath = work.File("first.txt")});
    const int code = app.Run();
    std::filesystem::current_path(before);
    EXPECT_EQ(code, 0) << "every step of the script could be done";
    EXPECT_TRUE(std::filesystem::exists(work.File("play-mode.png")));
}
