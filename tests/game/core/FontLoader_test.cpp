/*
 * Checks that a scene with a FontLoader gives the default font a fallback face for characters it
 * lacks, and that an unknown label leaves it without one. Font::Default() is shared state, so the
 * fixture clears its fallback before and after each test. Run builds, loads and ticks the scene;
 * the tests then look at the font and the log.
 */
#include "game/core/FontLoader.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Font.h"
#include "tests/support/LogCapture.h"

namespace {
// A character DejaVu Sans has no glyph for.
constexpr uint32_t HAN_ZHONG = 0x4E2D;

// The size check must come first, since the unsigned subtraction would wrap round for a string
// shorter than `end`.
bool EndsWith(const std::string& s, const std::string& end) {
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

class FontLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(engine::Font::Default(), nullptr);
        engine::Font::Default()->fallback.reset();
    }
    void TearDown() override {
        engine::SceneManager::UnloadAll();
        engine::SceneManager::ClearRegistry();
        engine::Font::Default()->fallback.reset();
    }
    void Run(const std::string& label) {
        // Emptying the registry makes the scene registered next the first one, which is what index
        // 0 below loads.
        engine::SceneManager::ClearRegistry();
        engine::SceneManager::Register("Gacha", [label](engine::Scene& s) {
            auto* loader = s.CreateGameObject("FontLoader")->AddComponent<FontLoader>();
            loader->defaultFont = std::make_shared<FontAsset>(FontAsset{"DejaVuSans", "fonts/DejaVuSans.ttf", {}});
            loader->fontLabel = label;
        });
        engine::SceneManager::LoadSceneNow(0);
        // One frame has to be enough for the loader to finish, as the tests check the result right
        // after Run.
        runtime.Tick(1.0f / 60);
    }
    engine::Runtime runtime;
};
}  // namespace

TEST_F(FontLoaderTest, AGlyphTheMainFontLacksIsDrawnFromTheShippedFallback) {
    engine::Font& main = *engine::Font::Default();
    ASSERT_FALSE(main.HasGlyph(HAN_ZHONG));
    // With no fallback set, FaceFor returns the font itself and not null, even for a missing
    // glyph.
    EXPECT_EQ(main.FaceFor(HAN_ZHONG), &main);
    testsupport::LogCapture log;
    Run("fonts");
    EXPECT_TRUE(log.Contains("Load fallback font successfully"));
    engine::Font* face = main.FaceFor(HAN_ZHONG);
    ASSERT_NE(face, &main);
    EXPECT_TRUE(face->HasGlyph(HAN_ZHONG));
    EXPECT_TRUE(EndsWith(face->path, "DroidSansFallbackFull.ttf")) << face->path;
    // What the main font has stays its own.
    EXPECT_EQ(main.FaceFor('A'), &main);
}

TEST_F(FontLoaderTest, AMissingFontLabelLogsTheFailureAndInstallsNothing) {
    testsupport::LogCapture log;
    Run("no_such_label");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Failed to load fallback font"));
    EXPECT_EQ(engine::Font::Default()->fallback, nullptr);
}
