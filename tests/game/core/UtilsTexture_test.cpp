/*
 * Checks the picture, camera and scene-object helpers of Utils against small inputs whose results
 * can be worked out by hand. The size and pivot tests run on plain values, while the tests on
 * UtilsSceneTest first load a scene with one camera on a headless screen. Utils keeps the camera
 * between calls, so the fixture resets that cache before and after a test.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/RectTransform.h"
#include "game/core/Utils.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/LogCapture.h"

using namespace engine;

namespace {
// The source size is sw by sh, the requested size nw by nh and the expected result ew by eh. With
// keep set, the result fits inside the requested box.
struct ResizeCase {
    const char* name;
    int sw, sh, nw, nh;
    bool keep;
    int ew, eh;
};
class ResizeSize : public ::testing::TestWithParam<ResizeCase> {};
}  // namespace

TEST_P(ResizeSize, KeepsTheAspectByRoundingHalfToEven) {
    const auto& c = GetParam();
    const auto s = Utils::ResizedSize(c.sw, c.sh, c.nw, c.nh, c.keep);
    EXPECT_EQ(s.x, c.ew);
    EXPECT_EQ(s.y, c.eh);
}

// A 4 by 1 source in a 10 by 10 box would be 2.5 high and gives 2; in a 14 by 14 box it would be
// 3.5 high and gives 4. A zero height in the source or target leaves no usable aspect, so both
// sides come out as 0.
INSTANTIATE_TEST_SUITE_P(Table, ResizeSize,
                         ::testing::Values(ResizeCase{"Wide", 400, 200, 100, 100, true, 100, 50},
                                           ResizeCase{"Tall", 200, 400, 100, 100, true, 50, 100},
                                           ResizeCase{"HalfRoundsDownToEven", 4, 1, 10, 10, true, 10, 2},
                                           ResizeCase{"HalfRoundsUpToEven", 4, 1, 14, 14, true, 14, 4},
                                           ResizeCase{"AspectNotKept", 400, 200, 30, 70, false, 30, 70},
                                           ResizeCase{"TargetHeightZero", 400, 200, 100, 0, true, 0, 0},
                                           ResizeCase{"SourceHeightZero", 400, 0, 100, 100, true, 0, 0}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(UtilsTexture, ResizeGivesThePictureItsFinalSizeAndAnEmptySourceAnEmptyOne) {
    ReadableTexture src(400, 200, Color{1, 0, 0, 1});
    auto out = Utils::ResizeTexture(src, 100, 100, true);
    EXPECT_EQ(out.width(), 100);
    EXPECT_EQ(out.height(), 50);
    EXPECT_EQ(out.GetPixel(50, 25).r, 255);
    testsupport::LogCapture logs;
    EXPECT_TRUE(Utils::ResizeTexture(ReadableTexture{}, 100, 100, true).empty());
}

// Pixel rows count from the top, but the pivot counts from the bottom. The opaque block is 2 by 2,
// so its centre lies 1 pixel from the left and 1 from the top: 1/4 = 0.25 and 1 - 1/4 = 0.75.
// Without opaque pixels the result is the middle; a null texture gives zero and an error.
TEST(UtilsTexture, TexturePivotIsTheCentreOfTheOpaquePixelsFromTheBottomLeft) {
    ReadableTexture t(4, 4);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) t.SetPixel(x, y, {255, 255, 255, 255});  // the top-left quarter
    const Vector2 p = Utils::GetTexture2DPivot(&t);
    EXPECT_FLOAT_EQ(p.x, 0.25f);
    EXPECT_FLOAT_EQ(p.y, 0.75f);
    ReadableTexture clear(4, 4);
    EXPECT_EQ(Utils::GetTexture2DPivot(&clear), (Vector2{0.5f, 0.5f}));
    testsupport::LogCapture logs;
    EXPECT_EQ(Utils::GetTexture2DPivot(nullptr), (Vector2{0, 0}));
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "Texture is null."));
}

// The pivot is recomputed, hence the tolerance. With a width of zero there is nothing to divide
// by, so the stored pivot comes back exactly.
TEST(UtilsTexture, SpritePivotComesBackFromTheBoundsAndAnEmptySpriteKeepsItsOwn) {
    Sprite s;
    s.rect = {0, 0, 64, 32};
    s.pivot = {0.25f, 0.8f};
    const Vector2 p = Utils::GetSpritePivot(&s);
    EXPECT_NEAR(p.x, 0.25f, 1e-6);
    EXPECT_NEAR(p.y, 0.8f, 1e-6);
    s.rect = {0, 0, 0, 32};
    EXPECT_EQ(Utils::GetSpritePivot(&s), (Vector2{0.25f, 0.8f}));
}

namespace {
// The members are built before SetUp and destroyed after TearDown, so both can rely on the screen
// and the runtime.
class UtilsSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(screen.ok());
        // An empty registry makes Gacha scene number 0, the one loaded below.
        SceneManager::ClearRegistry();
        SceneManager::Register("Gacha", [](Scene& s) {
            auto* cam = s.CreateGameObject("Main Camera");
            cam->tag = "MainCamera";
            cam->AddComponent<Camera>()->orthographicSize = 5;
        });
        SceneManager::LoadSceneNow(0);
        Utils::ResetCameraCache();
    }
    void TearDown() override { Utils::ResetCameraCache(); }
    testsupport::HeadlessScreen screen{270, 480};
    Runtime runtime;
};
}  // namespace

// An orthographic size of 5 is half the height, so the view is 10 high and 5.625 wide. The side
// edge is then at 2.8125 + 4 = 6.8125 and the top edge at 5 + 4 = 9. The two flags choose the axes
// tested, so y = 100 passes while x alone counts.
TEST_F(UtilsSceneTest, CameraViewTestUsesTheViewSizePlusAMarginOfFour) {
    const Vector2 size = Utils::camSize();
    EXPECT_FLOAT_EQ(size.y, 10);
    EXPECT_FLOAT_EQ(size.x, 10 * 270.0f / 480.0f);
    const float edge = size.x / 2 + 4;
    EXPECT_TRUE(Utils::IsInsideCamView({edge - 0.01f, 100}, true, false));
    EXPECT_FALSE(Utils::IsInsideCamView({edge + 0.01f, 0}, true, false));
    EXPECT_FALSE(Utils::IsInsideCamView({0, 9.01f}, false, true));
    EXPECT_TRUE(Utils::IsInsideCamView({100, 100}, false, false));
}

TEST_F(UtilsSceneTest, RaycastAtAScreenPointFindsTheColliderUnderIt) {
    auto* box = CreateGameObject("target");
    box->transform()->localPosition = {1, 2};
    box->AddComponent<BoxCollider2D>();
    // Projecting the world position to pixels first keeps the test free of hard-coded screen
    // positions.
    const Vector2 px = Utils::mainCam()->WorldToScreenPoint({1, 2, 0});
    auto hits = Utils::RaycastAllCamera2D({px.x, px.y, 0});
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0]->gameObject, box);
    const Vector2 away = Utils::mainCam()->WorldToScreenPoint({-3, -3, 0});
    EXPECT_TRUE(Utils::RaycastAllCamera2D({away.x, away.y, 0}).empty());
}

TEST_F(UtilsSceneTest, ReadableCopyOfATextureHoldsItsPixels) {
    ReadableTexture src(8, 4, Color{0, 1, 0, 1});
    // One odd corner reveals a flip: with rows or columns reversed, (0, 0) would read back green.
    src.SetPixel(0, 0, {255, 0, 0, 255});
    auto texture = src.ToTexture();
    ASSERT_TRUE(texture);
    auto copy = Utils::RetrieveReadableTexture(texture.get());
    ASSERT_EQ(copy.width(), 8);
    ASSERT_EQ(copy.height(), 4);
    EXPECT_EQ(copy.GetPixel(0, 0).r, 255);
    EXPECT_EQ(copy.GetPixel(5, 3).g, 255);
}

TEST_F(UtilsSceneTest, WorldTextLivesUnderItsParentForItsTime) {
    auto* parent = CreateGameObject("maze");
    TextMesh* text = Utils::CreateWorldText("200", parent->transform(), {1, 1, 0}, 24, Color::White(), 0.5f);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->gameObject->name, "World_Text");
    EXPECT_EQ(text->gameObject->parent(), parent);
    // A handle can still be asked after the text is destroyed, when the raw pointer would dangle.
    Handle<GameObject> handle(text->gameObject);
    // Half a second is 30 frames of 1/60 s, so the text must survive 29. Two more frames leave
    // room for rounding.
    for (int i = 0; i < 29; ++i) runtime.Tick(1.0f / 60);
    EXPECT_TRUE(handle);
    runtime.Tick(1.0f / 60);
    runtime.Tick(1.0f / 60);
    EXPECT_FALSE(handle.Exists());
}

TEST_F(UtilsSceneTest, CopyValuesFromCopiesPlacementAndRefusesAMissingRect) {
    auto* a = CreateGameObject("a")->UseTransform<RectTransform>();
    auto* b = CreateGameObject("b")->UseTransform<RectTransform>();
    b->anchorMin = {0, 0};
    b->anchorMax = {1, 1};
    b->pivot = {0, 1};
    b->anchoredPosition = {5, 6};
    b->sizeDelta = {-10, -20};
    b->localScale = {2, 2, 1};
    b->localEulerAngles = {0, 0, 30};
    // The destination comes first: a takes the values of b.
    Utils::CopyValuesFrom(a, b);
    EXPECT_EQ(a->anchorMin, b->anchorMin);
    EXPECT_EQ(a->anchorMax, b->anchorMax);
    EXPECT_EQ(a->pivot, b->pivot);
    EXPECT_EQ(a->anchoredPosition, b->anchoredPosition);
    EXPECT_EQ(a->sizeDelta, b->sizeDelta);
    EXPECT_EQ(a->localScale, b->localScale);
    EXPECT_EQ(a->localEulerAngles, b->localEulerAngles);
    testsupport::LogCapture logs;
    Utils::CopyValuesFrom(a, nullptr);
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "RectTransform is null!"));
}
