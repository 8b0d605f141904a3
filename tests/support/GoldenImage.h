#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/render/ReadableTexture.h"

namespace testsupport {

// A headless screen for drawing tests: SDL on the dummy drivers with the software renderer, the
// window resized to the given pixels (goldens stay small: 270x480 by default).
class HeadlessScreen {
public:
    explicit HeadlessScreen(int width = 270, int height = 480);
    ~HeadlessScreen();
    HeadlessScreen(const HeadlessScreen&) = delete;
    HeadlessScreen& operator=(const HeadlessScreen&) = delete;
    bool ok() const { return ready; }
    // What the screen shows after the last frame (the reference-canvas area).
    engine::ReadableTexture Read() const;

private:
    bool ready = false;
};

// Compares an image with tests/goldens/<name>.png channel by channel. With ZIPPY_UPDATE_GOLDENS=1 the
// golden is rewritten instead. On a mismatch the actual image and a diff (red where channels differ
// by more than `tolerance`) are written to golden-output/ in the test's working folder.
::testing::AssertionResult MatchesGolden(const engine::ReadableTexture& actual, const std::string& name,
                                         int tolerance = 3, int allowedBadPixels = 0);

std::string GoldenPath(const std::string& name);
std::string GoldenOutputDir();

}  // namespace testsupport
