/*
 * Renders small scenes on a headless screen and compares the pixels read back with positions
 * worked out from the camera's scale. The fixture loads an empty scene and adds a camera; tests
 * then add sprites, usually run one frame with Tick, and read the result. The orthographic size is
 * half the visible height in units, so on 480 px a size of 5 gives 48 px a unit and 4 gives 60.
 * Static settings, such as the skipping of hidden sprites and the bar colour, outlast a test and
 * are put back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "engine/core/GameObject.h"
#include "engine/core/Platform.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/Draw.h"
#include "engine/render/Graphics.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDataDir.h"

using namespace engine;

namespace {
// The pivot is the centre, so a sprite lies evenly around its object's position. Size in units is
// pixels divided by ppu: 100 px at the default 100 is one unit.
SpritePtr SolidSprite(SDL_Color c, int w, int h, float ppu = 100) {
    ReadableTexture img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) img.SetPixel(x, y, c);
    return Sprite::Create(img.ToTexture(), {0, 0, static_cast<float>(w), static_cast<float>(h)}, {0.5f, 0.5f}, ppu, "solid");
}

// Gives each test an empty scene with one black-clearing camera at the middle of the screen. The
// screen is declared before the runtime, so it is made first and destroyed last.
class RenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(screen.ok());
        // The registry is static. It is emptied first so that "Test" gets index 0, the one loaded
        // two lines on.
        SceneManager::ClearRegistry();
        SceneManager::Register("Test", [](Scene&) {});
        SceneManager::LoadSceneNow(0);
        // Created after the load, so that it belongs to the scene the test runs in.
        auto* camObj = CreateGameObject("Main Camera");
        camObj->tag = "MainCamera";
        cam = camObj->AddComponent<Camera>();
        cam->backgroundColor = Color::Black();
    }
    void TearDown() override { SceneManager::ClearRegistry(); }
    testsupport::HeadlessScreen screen{270, 480};
    Runtime runtime;
    Camera* cam = nullptr;
};
}  // namespace

TEST_F(RenderTest, CameraMapsScreenAndWorldBothWays) {
    cam->orthographicSize = 4;  // 480 px tall: 60 px a unit
    cam->transform()->localPosition = {1, 2, 0};
    EXPECT_FLOAT_EQ(cam->aspect(), 270.0f / 480.0f);
    // 60 px right of the centre is 1 unit and 120 px above it is 2 units; added to the camera's
    // (1, 2) this gives (2, 4). Screen y grows downwards and world y upwards, hence the minus. The
    // reverse mapping below must return to (195, 120).
    const Vector3 w = cam->ScreenToWorldPoint({135 + 60, 240 - 120});
    EXPECT_NEAR(w.x, 2, 1e-4f);
    EXPECT_NEAR(w.y, 4, 1e-4f);
    const Vector2 s = cam->WorldToScreenPoint({2, 4, 0});
    EXPECT_NEAR(s.x, 195, 1e-3f);
    EXPECT_NEAR(s.y, 120, 1e-3f);
}

TEST_F(RenderTest, SpritesDrawInLayerThenOrderAndTheTopmostTakesThePointTest) {
    auto* back = CreateGameObject("back")->AddComponent<SpriteRenderer>();
    back->sprite = SolidSprite({255, 0, 0, 255}, 100, 100);
    // A higher order than the blue sprite's, yet it must still lie beneath, because the layer is
    // compared before the order.
    back->sortingOrder = 5;
    auto* front = CreateGameObject("front")->AddComponent<SpriteRenderer>();
    front->sprite = SolidSprite({0, 0, 255, 255}, 50, 50);
    front->sortingLayer = 1;
    runtime.Tick(1.0f / 60);
    const ReadableTexture img = screen.Read();
    // orthographic size 5 on 480 px: 48 px a unit; the 1-unit red square covers 48 px around the centre.
    EXPECT_EQ(img.GetPixel(135, 240).b, 255);
    // The blue square is half a unit, 12 px either side of the centre, and the red one reaches 24
    // px, so 20 px out only red is left.
    EXPECT_EQ(img.GetPixel(135 + 20, 240).r, 255);
    EXPECT_EQ(img.GetPixel(10, 10).r, 0);
    // The same order decides the point test. At 0.4 units the point is past the front sprite's
    // edge at 0.25 but within the back one's at 0.5.
    EXPECT_EQ(cam->OverlapPoint({0, 0}), front);
    EXPECT_EQ(cam->OverlapPoint({0.4f, 0}), back);
    EXPECT_EQ(cam->OverlapPoint({3, 3}), nullptr);
}

TEST_F(RenderTest, MissingSpriteDrawsAPlaceholderAndWarnsWithItsName) {
    // Has to exist before the lookup, since the warning is logged during Get and not when the
    // sprite is drawn.
    testsupport::LogCapture log;
    auto* sr = CreateGameObject("ghost")->AddComponent<SpriteRenderer>();
    sr->sprite = SpriteLibrary::Get("ghost-blinky");
    ASSERT_TRUE(sr->sprite);
    EXPECT_TRUE(sr->sprite->placeholder);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "ghost-blinky"));
    // Enlarged tenfold so that the pixel sampled near the centre falls well within the sprite.
    sr->transform()->localScale = {10, 10, 1};
    runtime.Tick(1.0f / 60);
    const SDL_Color c = screen.Read().GetPixel(135 + 3, 240 + 3);
    EXPECT_TRUE((c.r == 255 && c.b == 255) || (c.r == 0 && c.b == 0 && c.g == 0)) << int(c.r) << "," << int(c.g);
}

TEST_F(RenderTest, CameraDrawsIntoATargetThatReadsBackAndClears) {
    auto* sr = CreateGameObject("dot")->AddComponent<SpriteRenderer>();
    sr->sprite = SolidSprite({0, 255, 0, 255}, 100, 100);
    auto target = std::make_shared<RenderTarget>(64, 64);
    ASSERT_TRUE(target->valid());
    cam->targetTexture = target;
    cam->orthographicSize = 1;
    // Draws straight away without a Tick. At size 1 on 64 px a unit is 32 px, so the sprite covers
    // 16 to 48 on both axes: (32, 32) is inside it and (2, 2) is not.
    cam->Render();
    ReadableTexture img = target->ReadPixels();
    ASSERT_EQ(img.width(), 64);
    EXPECT_EQ(img.GetPixel(32, 32).g, 255);
    EXPECT_EQ(img.GetPixel(2, 2).g, 0);
    // The clear acts on the target itself, with no camera involved; alpha 0 shows that the
    // sprite's opaque pixels are gone.
    target->Clear(Color::Clear());
    EXPECT_EQ(target->ReadPixels().GetPixel(32, 32).a, 0);
}

TEST_F(RenderTest, ScreenshotAtTheEndOfTheFrameWritesAPngThatReadsBackTheSame) {
    testsupport::TempDataDir dir;
    auto* sr = CreateGameObject("dot")->AddComponent<SpriteRenderer>();
    sr->sprite = SolidSprite({10, 200, 30, 255}, 100, 100);
    const std::string path = dir.File("shot.png");
    bool saved = false;
    // Only asks for the capture. The picture is taken during the next frame, so `saved` may be
    // checked only after the Tick.
    Screenshot::CaptureToFile(path, [&](bool ok) { saved = ok; });
    runtime.Tick(1.0f / 60);
    ASSERT_TRUE(saved);
    auto back = ReadableTexture::LoadPNG(path);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width(), 270);
    const SDL_Color c = back->GetPixel(135, 240);
    EXPECT_EQ(c.r, 10);
    EXPECT_EQ(c.g, 200);
    // A second round trip, this time in memory, checks the encoder and decoder without the file.
    auto decoded = ReadableTexture::DecodePNG(back->EncodeToPNG());
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->GetPixel(135, 240).g, 200);
}

TEST(ReferenceCanvas, LetterboxesAWideWindowAndMapsPointsThroughIt) {
    // The canvas keeps 9:16. At 960 px high it is 960 * 9 / 16 = 540 wide, and the 460 px left
    // over are split into two bars of 230. In the tall window the 240 spare rows give 120 above.
    const SDL_Rect v = ReferenceCanvas::Viewport(1000, 960);
    EXPECT_EQ(v.w, 540);
    EXPECT_EQ(v.h, 960);
    EXPECT_EQ(v.x, 230);
    const SDL_Rect tall = ReferenceCanvas::Viewport(540, 1200);
    EXPECT_EQ(tall.y, 120);
    EXPECT_EQ(tall.w, 540);
}

TEST(ReadableTexture, ResizeKeepsFlatColoursAndFailsSoftOnBadFiles) {
    ReadableTexture img(4, 4, Color(1, 0, 0, 1));
    const ReadableTexture half = img.Resized(2, 2);
    EXPECT_EQ(half.GetPixel(1, 1).r, 255);
    testsupport::LogCapture log;
    // Failure comes back as an empty result or false, so callers must test it before using the
    // picture.
    EXPECT_FALSE(ReadableTexture::LoadPNG("/nonexistent/x.png"));
    EXPECT_FALSE(ReadableTexture().SavePNG("/tmp/never.png"));
}

namespace {
struct BackdropCase {
    const char* name;
    bool flipX, flipY;
    float x, y;  // world position of the sprite's centre
};

// Joins the scene fixture to a parameter, so each case starts with a fresh scene and camera.
class LargeBackdropTest : public RenderTest, public ::testing::WithParamInterface<BackdropCase> {};

// A sprite much larger than the screen is drawn only where it reaches the screen; each texel must still land
// where the whole sprite would put it, whichever way it is flipped or shifted.
TEST_P(LargeBackdropTest, EveryTexelLandsWhereTheWholeSpritePutsIt) {
    const auto& c = GetParam();
    constexpr int TEXELS = 64, PX_PER_TEXEL = 12;  // 64 texels at 4 a unit, 48 px a unit: 768 px
    ReadableTexture img(TEXELS, TEXELS);
    // Each texel carries its own address: red is 4 times the column and green 4 times the row, at
    // most 252. The constant blue of 200 tells the sprite from the black background.
    for (int y = 0; y < TEXELS; ++y)
        for (int x = 0; x < TEXELS; ++x) img.SetPixel(x, y, {static_cast<Uint8>(x * 4), static_cast<Uint8>(y * 4), 200, 255});
    auto* sky = CreateGameObject("sky")->AddComponent<SpriteRenderer>();
    sky->sprite = Sprite::Create(img.ToTexture(), {0, 0, TEXELS, TEXELS}, {0.5f, 0.5f}, 4, "sky");
    sky->flipX = c.flipX;
    sky->flipY = c.flipY;
    sky->transform()->localPosition = {c.x, c.y, 0};
    runtime.Tick(1.0f / 60);
    const ReadableTexture shot = screen.Read();
    // Top left corner of the whole sprite in screen pixels, often off the screen. Centred, it is
    // 135 - 384 = -249 and 240 - 384 = -144. World y points up, so it is subtracted.
    const float left = 135 + c.x * 48 - TEXELS * PX_PER_TEXEL / 2.0f, top = 240 - c.y * 48 - TEXELS * PX_PER_TEXEL / 2.0f;
    int checked = 0;
    for (int sy = 0; sy < 480; ++sy)
        for (int sx = 0; sx < 270; ++sx) {
            // Position in texels, measured at the pixel's centre. In the centred case column 6
            // gives (6.5 + 249) / 12 = 21.29, which lies well inside texel 21, so red must be 84.
            const float u = (static_cast<float>(sx) + 0.5f - left) / PX_PER_TEXEL, v = (static_cast<float>(sy) + 0.5f - top) / PX_PER_TEXEL;
            // Only well inside a texel: the renderer may round a cell's edge either way.
            if (u - std::floor(u) < 0.25f || u - std::floor(u) > 0.75f || v - std::floor(v) < 0.25f || v - std::floor(v) > 0.75f) continue;
            const SDL_Color got = shot.GetPixel(sx, sy);
            // Must be settled before the casts below: casting to int cuts towards zero, so -0.5
            // would pass for texel 0.
            const bool outside = u < 0 || v < 0 || u >= TEXELS || v >= TEXELS;
            if (outside) {
                EXPECT_EQ(got.b, 0) << "outside the sprite at " << sx << "," << sy;
                // One report is enough; without the return a misplaced sprite would log a failure
                // for thousands of pixels.
                if (got.b != 0) return;
                continue;
            }
            // A flip mirrors the index within the sprite: texel 21 on the screen then shows column
            // 64 - 1 - 21 = 42.
            const int tx = c.flipX ? TEXELS - 1 - static_cast<int>(u) : static_cast<int>(u);
            const int ty = c.flipY ? TEXELS - 1 - static_cast<int>(v) : static_cast<int>(v);
            ASSERT_EQ(got.r, tx * 4) << "at " << sx << "," << sy;
            ASSERT_EQ(got.g, ty * 4) << "at " << sx << "," << sy;
            ++checked;
        }
    // Guards against a loop that skipped everything. The case at x = 30 starts 1191 px to the
    // right, beyond the 270 px screen, and rightly checks no texel.
    if (std::abs(c.x) < 10) {
        EXPECT_GT(checked, 1000);
    }
}

// The fractional shifts put texel edges between pixels: 1.3 units are 62.4 px. At -9.5 the
// sprite's right edge falls at 63 px, so only a strip at the left shows.
INSTANTIATE_TEST_SUITE_P(Backdrops, LargeBackdropTest,
                         ::testing::Values(BackdropCase{"Centred", false, false, 0, 0}, BackdropCase{"ShiftedFlippedX", true, false, 1.3f, -0.7f},
                                           BackdropCase{"ShiftedFlippedY", false, true, -2.1f, 0.4f},
                                           BackdropCase{"HangingOffTheLeft", false, false, -9.5f, 0}, BackdropCase{"OffScreen", false, false, 30, 0}),
                         [](const auto& p) { return std::string(p.param.name); });
}  // namespace

namespace {
// One cover laid over a smaller sprite. With 60 px a unit, a texel is 60 / ppu pixels wide: 90 by
// 160 texels at ppu 15 fill 360 by 640 px.
struct CoverCase {
    const char* name;
    int texW, texH;
    float ppu;
    float dxPx, dyPx;  // the cover's centre off the screen's, in pixels
    Uint8 tintAlpha;
    bool oneClearTexel;
    bool flipX;
    bool hides;  // whether the sprite beneath goes undrawn
};

// A picture decoded on its first draw, so whether it was drawn shows on the texture.
SpritePtr DeferredGradient(const std::string& path, int w, int h, float ppu, Uint8 alpha) {
    ReadableTexture img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) img.SetPixel(x, y, {static_cast<Uint8>(x * 7), static_cast<Uint8>(y * 5), 90, alpha});
    // A null sprite stands for a failed save or load; the caller asserts on it.
    if (!img.SavePNG(path)) return nullptr;
    auto texture = Texture::Deferred(path);
    return texture ? Sprite::Create(texture, {0, 0, static_cast<float>(w), static_cast<float>(h)}, {0.5f, 0.5f}, ppu, "deferred") : nullptr;
}

class OpaqueCoverTest : public RenderTest, public ::testing::WithParamInterface<CoverCase> {
protected:
    // Restores the static switch, which Frame leaves at its last value, and then runs the base
    // cleanup that this override would otherwise hide.
    void TearDown() override {
        Camera::skipHidden = true;
        RenderTest::TearDown();
    }
    // The switch must be set before the Tick, since the frame is drawn inside it.
    ReadableTexture Frame(bool skipHidden) {
        Camera::skipHidden = skipHidden;
        runtime.Tick(1.0f / 60);
        return screen.Read();
    }
    testsupport::TempDataDir dir;
};

// What lies under an opaque sprite filling the camera is neither drawn nor decoded, the screen is the same
// pixels as when everything is drawn and blended, and it shows again once the cover goes.
TEST_P(OpaqueCoverTest, CoveredSpritesAreSkippedWithTheSamePixels) {
    const auto& c = GetParam();
    cam->orthographicSize = 4;  // 480 px tall: 60 px a unit
    auto* under = CreateGameObject("under")->AddComponent<SpriteRenderer>();
    under->sprite = DeferredGradient(dir.File("under.png"), 30, 30, 10, 200);  // 180 px, blended
    ASSERT_TRUE(under->sprite);
    ReadableTexture art(c.texW, c.texH);
    for (int y = 0; y < c.texH; ++y)
        for (int x = 0; x < c.texW; ++x) art.SetPixel(x, y, {static_cast<Uint8>(x * 3), static_cast<Uint8>(y), static_cast<Uint8>(255 - x), 255});
    // A single texel in the middle that lets the background through is enough to forbid skipping.
    if (c.oneClearTexel) art.SetPixel(c.texW / 2, c.texH / 2, {0, 0, 0, 0});
    auto* cover = CreateGameObject("cover")->AddComponent<SpriteRenderer>();
    cover->sprite = Sprite::Create(art.ToTexture(), {0, 0, static_cast<float>(c.texW), static_cast<float>(c.texH)}, {0.5f, 0.5f}, c.ppu, "cover");
    cover->sortingOrder = 1;
    cover->flipX = c.flipX;
    cover->color.a = static_cast<float>(c.tintAlpha) / 255.0f;
    // Pixels to units at 60 a unit. A positive dyPx means down the screen, hence the minus; -1
    // lifts the cover by a pixel and bares the bottom row.
    cover->transform()->localPosition = {c.dxPx / 60.0f, -c.dyPx / 60.0f, 0};

    // The skipping frame has to come first. Once the other frame has drawn the lower sprite, its
    // texture is decoded and no longer tells whether it was skipped.
    const ReadableTexture skipped = Frame(true);
    EXPECT_EQ(under->sprite->texture->decoded(), !c.hides);
    const ReadableTexture everything = Frame(false);
    ASSERT_EQ(skipped.data().size(), everything.data().size());
    EXPECT_TRUE(skipped.data() == everything.data()) << "skipping what is hidden changed the picture";

    // Hides the cover without destroying it, so the lower sprite must be drawn even with skipping
    // on.
    cover->gameObject->SetActive(false);
    const ReadableTexture uncovered = Frame(true);
    EXPECT_TRUE(under->sprite->texture->decoded());
    // Blue 90 at alpha 200 over black is 90 * 200 / 255, about 70; the tolerance of 1 allows for
    // the renderer's rounding.
    EXPECT_NEAR(uncovered.GetPixel(135, 240).b, 90 * 200 / 255, 1);
}

// The covers that hide leave no pixel bare, even with fractional edges. The rest each break one
// condition: a bare column or row, a tint of 254, a clear texel or a flip. The flipped one fills
// the screen, yet what lies under it is still drawn.
INSTANTIATE_TEST_SUITE_P(
    Covers, OpaqueCoverTest,
    ::testing::Values(CoverCase{"ExactlyTheScreen", 270, 480, 60, 0, 0, 255, false, false, true},
                      CoverCase{"ScaledPastEveryEdge", 90, 160, 15, 0, 0, 255, false, false, true},
                      CoverCase{"ScaledWithFractionalEdges", 100, 170, 16, 7.3f, -5.6f, 255, false, false, true},
                      CoverCase{"OnePixelShortOnTheLeft", 270, 480, 60, 1, 0, 255, false, false, false},
                      CoverCase{"OnePixelShortAtTheBottom", 270, 480, 60, 0, -1, 255, false, false, false},
                      CoverCase{"Faded", 90, 160, 15, 0, 0, 254, false, false, false},
                      CoverCase{"OneClearTexel", 90, 160, 15, 0, 0, 255, true, false, false},
                      CoverCase{"FlippedIsDrawnUnder", 90, 160, 15, 0, 0, 255, false, true, false}),
    [](const auto& p) { return std::string(p.param.name); });

// The window's bars are cleared where no camera paints, and the clear is left out only where one does.
TEST_F(RenderTest, LetterboxBarsAreClearedOnlyOutsideAPaintingCamera) {
    // On 400 px the 270 px canvas leaves (400 - 270) / 2 = 65 px on each side, so column 2 is in a
    // bar and column 200 under the camera.
    testsupport::HeadlessScreen wide(400, 480);
    ASSERT_TRUE(wide.ok());
    const Color oldBars = Graphics::letterboxColor;
    Graphics::letterboxColor = Color(0, 1, 0, 1);
    cam->backgroundColor = Color(1, 0, 0, 1);
    runtime.Tick(1.0f / 60);
    const ReadableTexture whole = ReadableTexture::ReadRenderer(Platform::renderer());
    // Restored before the checks, because a failing ASSERT leaves the test at once and would keep
    // the green bars for later tests.
    Graphics::letterboxColor = oldBars;
    testsupport::HeadlessScreen back(270, 480);
    ASSERT_EQ(whole.width(), 400);
    EXPECT_EQ(whole.GetPixel(2, 240).g, 255) << "a bar";
    EXPECT_EQ(whole.GetPixel(200, 240).r, 255) << "the camera";
    EXPECT_EQ(whole.GetPixel(200, 240).g, 0);
}
}  // namespace
