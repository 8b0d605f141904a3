/*
 * Resizes the window under a running scene and checks that the canvas keeps its shape between
 * bars, in the viewport, the drawn pixels and the mapping of taps. Each case starts at 270 by 480
 * and draws a frame before the resize, so it tests a change of size and not just a first layout.
 * The new size is confirmed before anything that depends on it, and another Tick redraws the
 * screen before pixels are read.
 */
#include <gtest/gtest.h>

#include "engine/core/Platform.h"
#include "engine/render/Draw.h"
#include "engine/render/Graphics.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/UiScene.h"

using namespace engine;

namespace {
struct WindowCase {
    const char* name;
    int width, height;
    SDL_Rect canvas;  // where the reference canvas lands, in pixels
};

const WindowCase WINDOWS[] = {
    {"Exact", 270, 480, {0, 0, 270, 480}},
    {"WideBarsLeftAndRight", 480, 480, {105, 0, 270, 480}},
    {"TallBarsAboveAndBelow", 270, 600, {0, 60, 270, 480}},
    {"DoubleSize", 540, 960, {0, 0, 540, 960}},
    {"SmallSquareRoundsToWholePixels", 300, 300, {65, 0, 169, 300}},
};

class WindowResize : public ::testing::TestWithParam<WindowCase> {};
}  // namespace

TEST_P(WindowResize, LetterboxesTheCanvasAndKeepsDrawingAndTapsOnIt) {
    const WindowCase& c = GetParam();
    testsupport::HeadlessScreen screen(270, 480);
    ASSERT_TRUE(screen.ok());
    Runtime runtime;
    testsupport::UiScene ui;
    Graphics::letterboxColor = Color::Black();
    ui.Panel("Back", {0, 0, 540, 960}, {1, 0, 0, 1});
    // Covers 0 to 100 both ways, so the tap at (50, 50) hits it and the one at (150, 150) misses.
    auto* corner = ui.Panel("Corner", {0, 0, 100, 100}, {0, 0, 1, 1})->gameObject->AddComponent<Button>();
    int clicks = 0;
    corner->onClick.AddListener([&] { ++clicks; });
    runtime.Tick(1.0f / 60);

    SDL_SetWindowSize(Platform::window(), c.width, c.height);
    // Lets SDL process the resize before the output size is asked for.
    SDL_PumpEvents();
    int w = 0, h = 0;
    Platform::OutputSize(&w, &h);
    ASSERT_EQ(w, c.width);
    ASSERT_EQ(h, c.height);
    const SDL_Rect v = ReferenceCanvas::Viewport();
    EXPECT_EQ(v.x, c.canvas.x);
    EXPECT_EQ(v.y, c.canvas.y);
    EXPECT_EQ(v.w, c.canvas.w);
    EXPECT_EQ(v.h, c.canvas.h);

    runtime.Tick(1.0f / 60);
    const ReadableTexture whole = ReadableTexture::ReadRenderer(Platform::renderer());
    ASSERT_EQ(whole.width(), c.width);
    // Inside the canvas the panel shows; the bars keep the letterbox colour.
    EXPECT_EQ(whole.GetPixel(v.x + v.w / 2, v.y + v.h / 4).r, 255);
    if (v.x > 0) {
        EXPECT_EQ(whole.GetPixel(v.x / 2, c.height / 2).r, 0);
        EXPECT_LT(EventSystem::WindowToCanvas(static_cast<float>(v.x) / 2, 10).x, 0);
    }
    if (v.y > 0) {
        EXPECT_EQ(whole.GetPixel(c.width / 2, v.y / 2).r, 0);
        // Canvas y goes up while window y goes down, so a point in the upper bar lies above the
        // canvas height, and one in the left bar has a negative x.
        EXPECT_GT(EventSystem::WindowToCanvas(10, static_cast<float>(v.y) / 2).y, ReferenceCanvas::height);
    }
    // A screenshot is the canvas area alone.
    const ReadableTexture shot = screen.Read();
    EXPECT_EQ(shot.width(), v.w);
    EXPECT_EQ(shot.height(), v.h);

    // Canvas points and window points still map through the bars both ways.
    const Vector2 window = EventSystem::CanvasToWindow({50, 50});
    const Vector2 back = EventSystem::WindowToCanvas(window.x, window.y);
    EXPECT_NEAR(back.x, 50, 1e-3f);
    EXPECT_NEAR(back.y, 50, 1e-3f);
    ui.Tap(runtime, {50, 50});
    EXPECT_EQ(clicks, 1);
    ui.Tap(runtime, {150, 150});
    EXPECT_EQ(clicks, 1);
}

INSTANTIATE_TEST_SUITE_P(Sizes, WindowResize, ::testing::ValuesIn(WINDOWS),
                         [](const ::testing::TestParamInfo<WindowCase>& p) { return std::string(p.param.name); });
