// The include graph of the sources, read from the files themselves: a dependency that points up
// compiles fine, so only this catches it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The target is what the rules judge; the file is kept only so that a failure can say where the
// include stands.
struct Include {
    std::string file;  // relative to the source root
    std::string target;
};

// Walks the folder with its subfolders and reads every .h and .cpp line by line. A folder that
// does not exist makes the iterator throw instead of giving an empty list.
std::vector<Include> IncludesUnder(const std::string& folder) {
    std::vector<Include> out;
    const fs::path root(GACHA_SOURCE_DIR);
    // Matches quoted includes only, so angle-bracket ones never reach the rules. The anchor at the
    // line's start also leaves out an include behind a // comment.
    static const std::regex line(R"(^\s*#\s*include\s*"([^"]+)\")");
    for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
        const auto ext = entry.path().extension();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
        std::ifstream in(entry.path());
        std::string text;
        std::smatch m;
        while (std::getline(in, text))
            if (std::regex_search(text, m, line)) out.push_back({fs::relative(entry.path(), root).generic_string(), m[1]});
    }
    return out;
}

// Searching backwards from position 0 can match only at the start, so the rest of the string is
// not scanned.
bool StartsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

struct Rule {
    // Written without a closing slash, which the test adds; the allowed prefixes carry theirs, so
    // that "game/core/" cannot match a folder whose name merely begins with "game/core".
    const char* folder;
    std::vector<std::string> allowed;  // prefixes of the includes the folder may name (besides its own)
};

class LayeringTest : public ::testing::TestWithParam<Rule> {};

TEST_P(LayeringTest, AFolderIncludesOnlyWhatLiesBelowIt) {
    const Rule& rule = GetParam();
    const auto includes = IncludesUnder(rule.folder);
    // With no includes the loop would check nothing and pass, so an empty list counts as a
    // failure.
    ASSERT_FALSE(includes.empty()) << rule.folder << " has no sources";
    for (const auto& inc : includes) {
        if (inc.target.find('/') == std::string::npos) continue;  // a library's or a sibling's header
        // An include passes if it is the folder's own, has an allowed prefix, or lies outside the
        // project's top folders. From game/core, "game/warp/ui/RewardCard.h" meets none of these
        // and fails.
        bool ok = StartsWith(inc.target, std::string(rule.folder) + "/");
        for (const auto& prefix : rule.allowed) ok = ok || StartsWith(inc.target, prefix);
        // Library headers with a folder (nlohmann/json.hpp, SDL2/...) are not ours.
        ok = ok || !(StartsWith(inc.target, "engine/") || StartsWith(inc.target, "auth/") || StartsWith(inc.target, "game/") ||
                     StartsWith(inc.target, "app/") || StartsWith(inc.target, "tests/"));
        // Not fatal, so one run lists every offending include of the folder.
        EXPECT_TRUE(ok) << inc.file << " includes " << inc.target;
    }
}

// The subsystems may include one another, but "app/" and "tests/" are absent, so including either
// from a subsystem fails.
const std::vector<std::string> SUBSYSTEMS_MAY_USE = {"engine/", "auth/", "game/catalogue/", "game/core/", "game/warp/",
                                                     "game/cards/", "game/account/", "game/ads/", "game/shop/",
                                                     "game/tailor/", "game/npc/", "game/arcade/", "game/profile/"};

// Only folders with a row here are checked, so a new one needs its own.
INSTANTIATE_TEST_SUITE_P(Folders, LayeringTest,
    ::testing::Values(Rule{"engine", {}}, Rule{"auth", {"engine/"}}, Rule{"game/catalogue", {"engine/"}},
                      Rule{"game/core", {"engine/", "auth/", "game/catalogue/"}},
                      Rule{"game/warp", SUBSYSTEMS_MAY_USE}, Rule{"game/cards", SUBSYSTEMS_MAY_USE},
                      Rule{"game/account", SUBSYSTEMS_MAY_USE}, Rule{"game/ads", SUBSYSTEMS_MAY_USE},
                      Rule{"game/shop", SUBSYSTEMS_MAY_USE}, Rule{"game/tailor", SUBSYSTEMS_MAY_USE},
                      Rule{"game/npc", SUBSYSTEMS_MAY_USE}, Rule{"game/arcade", SUBSYSTEMS_MAY_USE},
                      Rule{"game/profile", SUBSYSTEMS_MAY_USE}),
    [](const ::testing::TestParamInfo<Rule>& p) {
        // Slashes are not accepted in test names, so game/core becomes game_core.
        std::string name = p.param.folder;
        for (char& c : name)
            if (c == '/') c = '_';
        return name;
    });

}  // namespace
