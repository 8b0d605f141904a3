#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

#include "engine/core/Files.h"

namespace {
class Cutscene : public ::testing::TestWithParam<const char*> {};
}  // namespace

// The warp music starts 0.4 s into a cut-scene: each clip runs well past that, and is drawn at the
// canvas's own size rather than scaled up.
TEST_P(Cutscene, IsCanvasSizedAndRunsLongPastItsMusicStart) {
    const auto text = engine::Files::ReadText(engine::Files::Join(engine::Files::ContentPath(), std::string("video/") + GetParam() + "/sequence.json"));
    ASSERT_TRUE(text.has_value()) << GetParam();
    const auto clip = nlohmann::json::parse(*text);
    EXPECT_EQ(clip.value("width", 0), 540);
    EXPECT_EQ(clip.value("height", 0), 960);
    const double seconds = clip.value("frames", 0) / clip.value("fps", 1.0);
    EXPECT_GE(seconds, 0.4 + 1.5) << "the clip ends " << seconds - 0.4 << " s after its music starts";
    // The reveal waits for the clip before the cards: it must not keep the player long either.
    EXPECT_LE(seconds, 3.0);
}

INSTANTIATE_TEST_SUITE_P(Rarities, Cutscene, ::testing::Values("warp/cutscene-3", "warp/cutscene-4", "warp/cutscene-5"));
