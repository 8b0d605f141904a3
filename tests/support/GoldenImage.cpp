/*
 * Opens a screen of known size without a visible window and compares what was drawn with a stored
 * picture. A test constructs the screen first, reads a capture from it and passes that to
 * MatchesGolden, which either writes the picture in update mode or counts differing pixels. Stored
 * pictures live in the source tree, while the output of failed comparisons goes to a folder under
 * the working directory.
 */
#include "tests/support/GoldenImage.h"

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "engine/core/Platform.h"
#include "engine/render/Graphics.h"

namespace testsupport {

HeadlessScreen::HeadlessScreen(int width, int height) {
    engine::Platform::Config cfg;
    cfg.headless = true;
    cfg.width = width;
    cfg.height = height;
    ready = engine::Platform::Init(cfg);
    if (!ready) return;
    // The size is asked for again and events are pumped before measuring, so the window has a
    // chance to take it.
    SDL_SetWindowSize(engine::Platform::window(), width, height);
    SDL_PumpEvents();
    int w = 0, h = 0;
    engine::Platform::OutputSize(&w, &h);
    // A start that succeeds still counts as not ready when the output has another size, such as
    // 1080 pixels for a requested 540, as no picture could match it.
    ready = w == width && h == height;
}

HeadlessScreen::~HeadlessScreen() = default;

engine::ReadableTexture HeadlessScreen::Read() const { return engine::Screenshot::CaptureNow(); }

std::string GoldenPath(const std::string& name) { return std::string(GACHA_SOURCE_DIR) + "/tests/goldens/" + name + ".png"; }

std::string GoldenOutputDir() {
    const auto dir = std::filesystem::current_path() / "golden-output";
    std::filesystem::create_directories(dir);
    return dir.string();
}

::testing::AssertionResult MatchesGolden(const engine::ReadableTexture& actual, const std::string& name, int tolerance,
                                         int allowedBadPixels) {
    const std::string path = GoldenPath(name);
    const char* update = std::getenv("ZIPPY_UPDATE_GOLDENS");
    // Only the exact value 1 turns on update mode. The picture is then overwritten and the check
    // passes without comparing anything.
    if (update && std::string(update) == "1") {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        if (!actual.SavePNG(path)) return ::testing::AssertionFailure() << "could not write " << path;
        return ::testing::AssertionSuccess();
    }
    const std::string out = GoldenOutputDir() + "/" + name;
    auto expected = engine::ReadableTexture::LoadPNG(path);
    if (!expected) {
        actual.SavePNG(out + ".actual.png");
        return ::testing::AssertionFailure() << "no golden " << path << " (run with ZIPPY_UPDATE_GOLDENS=1 to make it); actual in "
                                             << out << ".actual.png";
    }
    // Must come before the loop, which reads both pictures at the same coordinates.
    if (expected->width() != actual.width() || expected->height() != actual.height()) {
        actual.SavePNG(out + ".actual.png");
        return ::testing::AssertionFailure() << "size " << actual.width() << "x" << actual.height() << " differs from the golden's "
                                             << expected->width() << "x" << expected->height();
    }
    engine::ReadableTexture diff(actual.width(), actual.height());
    int bad = 0, worst = 0;
    for (int y = 0; y < actual.height(); ++y)
        for (int x = 0; x < actual.width(); ++x) {
            const SDL_Color a = actual.GetPixel(x, y), e = expected->GetPixel(x, y);
            // The largest difference over the four channels decides, alpha included. With a
            // tolerance of 3, red 100 against 104 gives 4 and counts as bad, while 103 still
            // passes.
            const int d = std::max({std::abs(a.r - e.r), std::abs(a.g - e.g), std::abs(a.b - e.b), std::abs(a.a - e.a)});
            worst = std::max(worst, d);
            if (d > tolerance) {
                ++bad;
                diff.SetPixel(x, y, {255, 0, 0, 255});
            } else {
                // The golden, faded, so the differences stand out where they are.
                diff.SetPixel(x, y, {static_cast<Uint8>(e.r / 4), static_cast<Uint8>(e.g / 4), static_cast<Uint8>(e.b / 4), 255});
            }
        }
    // The limit itself passes: with 40 allowed, 40 bad pixels succeed and 41 fail. The pictures
    // below are written only on failure.
    if (bad <= allowedBadPixels) return ::testing::AssertionSuccess();
    actual.SavePNG(out + ".actual.png");
    diff.SavePNG(out + ".diff.png");
    return ::testing::AssertionFailure() << bad << " pixels differ by more than " << tolerance << " (worst " << worst
                                         << ") from " << path << "; see " << out << ".actual.png and .diff.png";
}

}  // namespace testsupport
