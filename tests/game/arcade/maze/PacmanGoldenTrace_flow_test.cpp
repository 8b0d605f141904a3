/*
 * Plays a scripted run of the small maze from a fixed seed and compares it line by line with a
 * trace kept in the source tree, so a change in behaviour shows up at the first line that differs.
 * RunScript plays the frames and TraceLine turns every fifteenth into text. Before comparing, the
 * first test checks that the run still reaches a fright, an eaten ghost, a moment without a player
 * and a win. The second test needs no fixture, since it compares two runs with each other.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Files.h"
#include "engine/core/Time.h"
#include "tests/game/arcade/maze/MazeDriver.h"

namespace {

std::string FixturePath() { return engine::Files::Join(GACHA_SOURCE_DIR, "tests/game/arcade/maze/fixtures/small_maze_trace.txt"); }

// One line of the run at a step: the player, each ghost with its state, score, pellets left, time scale.
std::string TraceLine(int frame, MazeDriver& d) {
    PacmanGameManager* gm = d.gm();
    char buffer[96];
    std::ostringstream line;
    line << frame;
    if (Pacman* p = gm->player.Get()) {
        // The temporary string gives %s a terminated text and lives until the whole call is done.
        // snprintf cuts an overlong text at the buffer's size.
        std::snprintf(buffer, sizeof buffer, " P(%.2f,%.2f %s)", p->transform()->position().x, p->transform()->position().y,
                      std::string(NameOf(p->currentMoveDirection)).c_str());
        line << buffer;
    } else {
        line << " P(-)";
    }
    for (const auto& handle : gm->ghosts) {
        if (Ghost* g = handle.Get()) {
            std::snprintf(buffer, sizeof buffer, " %s(%.2f,%.2f %s)", std::string(NameOf(g->ghostName)).c_str(), g->transform()->position().x,
                          g->transform()->position().y, std::string(NameOf(g->ghostState)).c_str());
            line << buffer;
        }
    }
    line << " score " << gm->currentScore << " pellets " << gm->pellets.size() << " scale " << engine::Time::timeScale;
    // The leading blank matters, as the test searches for " over" and " won" with it.
    if (gm->gameOver) line << " over";
    if (gm->Won()) line << " won";
    return line.str();
}

std::vector<std::string> RunScript(int frames) {
    // Declared before the driver, which keeps a pointer to it, and so destroyed after it.
    FakeMazeAds ads;
    MazeDriver d(SmallMazeContent(), SMALL_MAZE_RUN_SEED);
    d.ads = &ads;
    std::vector<std::string> trace;
    d.Play(SMALL_MAZE_RUN, frames, [&](int frame) {
        if (frame % 15 == 0) trace.push_back(TraceLine(frame, d));
    });
    return trace;
}

bool Contains(const std::vector<std::string>& trace, const std::string& what) {
    for (const auto& line : trace)
        if (line.find(what) != std::string::npos) return true;
    return false;
}

}  // namespace

TEST(PacmanGoldenTrace, ASeededScriptedRunIsTheKeptRun) {
    const std::vector<std::string> trace = RunScript(60 * 40);
    // The script still reaches what the trace is for.
    EXPECT_TRUE(Contains(trace, "Frightened"));
    EXPECT_TRUE(Contains(trace, "Eaten"));
    EXPECT_TRUE(Contains(trace, "P(-)"));
    EXPECT_TRUE(Contains(trace, " won"));
    EXPECT_FALSE(Contains(trace, " over"));

    const std::string path = FixturePath();
    // Only the variable's presence counts, not its value. The expectations above do not stop the
    // test, so a run that misses one of them is still written.
    if (std::getenv("ZIPPY_UPDATE_GOLDENS")) {
        std::ofstream out(path);
        for (const auto& line : trace) out << line << "\n";
        GTEST_SKIP() << "trace rewritten: " << path;
    }
    std::ifstream in(path);
    ASSERT_TRUE(in) << "no trace fixture at " << path << " (ZIPPY_UPDATE_GOLDENS=1 writes it)";
    std::vector<std::string> kept;
    for (std::string line; std::getline(in, line);) kept.push_back(line);
    // Stops at the first difference, since later lines mostly follow from it. Only the common
    // length is compared here; the size check below catches a trace that ends early or runs on.
    for (std::size_t i = 0; i < std::min(kept.size(), trace.size()); ++i) ASSERT_EQ(kept[i], trace[i]) << "first difference at trace line " << i;
    EXPECT_EQ(kept.size(), trace.size());
}

TEST(PacmanGoldenTrace, TheSameSeedAndScriptGiveTheSameRunTwice) { EXPECT_EQ(RunScript(60 * 20), RunScript(60 * 20)); }
