#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/GameObject.h"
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
SpritePtr SolidSprite(SDL_Color c, int w, int h, float ppu = 100) {
    ReadableTexture img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) img.SetPixel(x, y, c);
    return Sprite::Create(img.ToTexture(), {0, 0, static_cast<float>(w), static_cast<float>(h)}, {0.5f, 0.5f}, ppu, "solid");
}

class RenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(screen.ok());
        SceneManager::ClearRegistry();
        SceneManager::Register("Test", [](Scene&) {});
        SceneManager::LoadSceneNow(0);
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
    back->sortingOrder = 5;
    auto* front = CreateGameObject("front")->AddComponent<SpriteRenderer>();
    front->sprite = SolidSprite({0, 0, 255, 255}, 50, 50);
    front->sortingLayer = 1;
    runtime.Tick(1.0f / 60);
    const ReadableTexture img = screen.Read();
    // orthographic size 5 on 480 px: 48 px a unit; the 1-unit red square covers 48 px around the centre.
    EXPECT_EQ(img.GetPixel(135, 240).b, 255);
    EXPECT_EQ(img.GetPixel(135 + 20, 240).r, 255);
    EXPECT_EQ(img.GetPixel(10, 10).r, 0);
    EXPECT_EQ(cam->OverlapPoint({0, 0}), front);
    EXPECT_EQ(cam->OverlapPoint({0.4f, 0}), back);
    EXPECT_EQ(cam->OverlapPoint({3, 3}), nullptr);
}

TEST_F(RenderTest, MissingSpriteDrawsAPlaceholderAndWarnsWithItsName) {
    testsupport::LogCapture log;
    auto* sr = CreateGameObject("ghost")->AddComponent<SpriteRenderer>();
    sr->sprite = SpriteLibrary::Get("ghost-blinky");
    ASSERT_TRUE(sr->sprite);
    EXPECT_TRUE(sr->sprite->placeholder);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "ghost-blinky"));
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
    cam->Render();
    ReadableTexture img = target->ReadPixels();
    ASSERT_EQ(img.width(), 64);
    EXPECT_EQ(img.GetPixel(32, 32).g, 255);
    EXPECT_EQ(img.GetPixel(2, 2).g, 0);
    target->Clear(Color::Clear());
    EXPECT_EQ(target->ReadPixels().GetPixel(32, 32).a, 0);
}

TEST_F(RenderTest, ScreenshotAtTheEndOfTheFrameWritesAPngThatReadsBackTheSame) {
    testsupport::TempDataDir dir;
    auto* sr = CreateGameObject("dot")->AddComponent<SpriteRenderer>();
    sr->sprite = SolidSprite({10, 200, 30, 255}, 100, 100);
    const std::string path = dir.File("shot.png");
    bool saved = false;
    Screenshot::CaptureToFile(path, [&](bool ok) { saved = ok; });
    runtime.Tick(1.0f / 60);
    ASSERT_TRUE(saved);
    auto back = ReadableTexture::LoadPNG(path);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width(), 270);
    const SDL_Color c = back->GetPixel(135, 240);
    EXPECT_EQ(c.r, 10);
    EXPECT_EQ(c.g, 200);
    auto decoded = ReadableTexture::DecodePNG(back->EncodeToPNG());
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->GetPixel(135, 240).g, 200);
}

TEST(ReferenceCanvas, LetterboxesAWideWindowAndMapsPointsThroughIt) {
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
    EXPECT_FALSE(ReadableTexture::LoadPNG("/nonexistent/x.png"));
    EXPECT_FALSE(ReadableTexture().SavePNG("/tmp/never.png"));
}
