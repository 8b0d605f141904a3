/*
 * Draws one crowded screen twice through the same Runtime, first with GeometryBatcher batching on
 * and then off, and compares the two images byte for byte. Each Tick is followed at once by
 * reading the pixels and the draw call count, because the next Tick draws again. The batching
 * switch is static, so TearDown turns it back on for the tests that run later in the process, even
 * after a failure.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/render/GeometryBatcher.h"
#include "engine/render/ReadableTexture.h"
#include "engine/render/Sprite.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/UiScene.h"

using namespace engine;

namespace {
class UISystemTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so nothing draws without a screen.
    void SetUp() override { ASSERT_TRUE(screen.ok()); }
    void TearDown() override { GeometryBatcher::batching = true; }

    Text* Label(const std::string& s, Rect area, GameObject* parent, Color c = Color::Black()) {
        auto* t = ui.Rect("Label", area, parent)->AddComponent<Text>();
        t->text = s;
        t->fontSize = 30;
        t->color = c;
        t->alignment = TextAnchor::MiddleCenter;
        return t;
    }

    // Declared before the runtime and the scene, so it is built first and destroyed last.
    testsupport::HeadlessScreen screen{270, 480};
    Runtime runtime;
    testsupport::UiScene ui;
};
}  // namespace

// Everything that splits or joins a batch on one screen: flat panels, text, a sprite, a turned image, a
// radial fill, a half-faded group and a mask cutting a row of cells.
TEST_F(UISystemTest, BatchedScreenHasTheSamePixelsAsOneCallAShapeInFarFewerCalls) {
    ReadableTexture art(16, 16, Color(0.9f, 0.5f, 0.1f, 1));
    for (int i = 0; i < 16; ++i) art.SetPixel(i, 15 - i, {20, 20, 160, 255});
    auto sprite = Sprite::Create(art.ToTexture(), {0, 0, 16, 16});
    ui.Panel("Back", {0, 0, 540, 960}, {0.95f, 0.94f, 0.9f, 1});
    for (int i = 0; i < 6; ++i) {
        auto* card = ui.Panel("Card", {30, 40.0f + 140 * static_cast<float>(i), 220, 120}, {0.3f, 0.5f + 0.08f * static_cast<float>(i), 0.8f, 1});
        Label("Card " + std::to_string(i), {10, 10, 200, 100}, card->gameObject, Color::White());
    }
    ui.Panel("Icon", {300, 800, 120, 120}, Color::White())->sprite = sprite;
    auto* turned = ui.Panel("Turned", {300, 620, 120, 120}, {0.8f, 0.2f, 0.3f, 1});
    turned->gameObject->transform()->localEulerAngles.z = 30;
    auto* timer = ui.Panel("Timer", {300, 440, 140, 140}, {0.1f, 0.6f, 0.3f, 1});
    timer->type = Image::Type::Filled;
    timer->fillMethod = Image::FillMethod::Radial360;
    timer->fillAmount = 0.62f;
    auto* faded = ui.Panel("Faded", {280, 300, 220, 100}, {0.2f, 0.2f, 0.2f, 1});
    faded->gameObject->AddComponent<CanvasGroup>()->alpha = 0.45f;
    Label("Faded text", {0, 0, 220, 100}, faded->gameObject, Color::White());
    auto* view = ui.Panel("View", {280, 60, 220, 200}, {0.4f, 0.4f, 0.45f, 1});
    view->gameObject->AddComponent<Mask>();
    // The cells start at -40, 40, 120 and 200 in a view 220 wide, so the first (-40 to 30) and the
    // last (200 to 270) are each cut by an edge.
    for (int i = 0; i < 4; ++i) {
        auto* cell = ui.Panel("Cell", {-40.0f + 80 * static_cast<float>(i), 50, 70, 100}, {0.9f, 0.8f, 0.3f, 1}, view->gameObject);
        Label(std::to_string(i), {0, 0, 70, 100}, cell->gameObject);
    }

    runtime.Tick(1.0f / 60);
    const ReadableTexture batched = screen.Read();
    const int batchedCalls = UISystem::drawCalls();
    GeometryBatcher::batching = false;
    runtime.Tick(1.0f / 60);
    const ReadableTexture single = screen.Read();
    const int singleCalls = UISystem::drawCalls();

    // Two empty images would compare equal, so this check gives the next one its meaning.
    ASSERT_FALSE(batched.empty());
    EXPECT_TRUE(batched.data() == single.data());
    // Back 1, cards and their labels 12, Icon, Turned and Timer 3, Faded and its text 2, View 1,
    // cells and their labels 8.
    EXPECT_EQ(singleCalls, 27);  // one a graphic
    EXPECT_LE(batchedCalls, 6);
}
