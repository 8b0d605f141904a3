/*
 * Renders whole screens and compares the pixels with stored images. Each builder fills a UiScene
 * through the same helpers, the SCREENS table pairs it with a name, and the single parameterised
 * test builds it, runs one frame and hands the picture to MatchesGolden. Builders only set up
 * objects; layout, masking and drawing are left to that frame, so a change in any of those stages
 * can show up here.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/render/SpriteLibrary.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RecycledList.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/UiScene.h"

using namespace engine;

namespace {
// The name serves twice, as the key of the golden image and as the suffix of the test.
struct Screen {
    const char* name;
    std::function<void(testsupport::UiScene&)> build;
};

Text* AddText(testsupport::UiScene& ui, GameObject* parent, Rect area, const std::string& s, float size, TextAnchor align) {
    auto* t = ui.Rect("Text", area, parent)->AddComponent<Text>();
    t->text = s;
    t->fontSize = size;
    t->alignment = align;
    t->color = Color::Black();
    return t;
}

void PopupOverPanel(testsupport::UiScene& ui) {
    auto* panel = ui.Panel("Panel", {0, 0, 540, 960}, {0.2f, 0.3f, 0.5f, 1});
    auto* list = ui.Rect("Rows", {40, 100, 460, 760}, panel->gameObject);
    auto* v = list->AddComponent<VerticalLayoutGroup>();
    // The rows are created 100 wide and stretched to the list's 460. Their height is not
    // controlled, so five of 120 with four gaps of 20 take 680 of the 760 available.
    v->spacing = 20;
    v->childControlWidth = true;
    v->childForceExpandWidth = true;
    for (int i = 0; i < 5; ++i) ui.Panel("Row", {0, 0, 100, 120}, {0.9f, 0.9f, 0.95f, 1}, list);
    // Made after the panel so that it draws over it. The popup and its buttons are its children
    // and come out on top of the dimming.
    auto* dim = ui.Panel("Dim", {0, 0, 540, 960}, {0, 0, 0, 0.6f});
    auto* box = ui.Panel("Popup", {70, 340, 400, 280}, Color::White(), dim->gameObject);
    AddText(ui, box->gameObject, {20, 110, 360, 150}, "Not enough Stellar Jade", 34, TextAnchor::MiddleCenter);
    ui.Panel("Confirm", {20, 20, 170, 70}, {0.3f, 0.75f, 0.35f, 1}, box->gameObject);
    ui.Panel("Cancel", {210, 20, 170, 70}, {0.85f, 0.3f, 0.3f, 1}, box->gameObject);
}

void RichTextWithSprite(testsupport::UiScene& ui) {
    ReadableTexture jade(32, 32, Color(0.2f, 0.8f, 0.9f, 1));
    // A white diagonal on a plain square makes a flip along one axis visible in the picture.
    for (int i = 0; i < 32; ++i) jade.SetPixel(i, i, {255, 255, 255, 255});
    // The text's sprite tag looks the sprite up by this name, so it has to be registered before
    // the frame is drawn.
    SpriteLibrary::Add(Sprite::Create(jade.ToTexture(), {0, 0, 32, 32}, {0.5f, 0.5f}, 100, "stellar-jade"));
    ui.Panel("Back", {0, 0, 540, 960}, Color::White());
    AddText(ui, nullptr, {30, 560, 480, 360},
            "Consume 160 <sprite name=stellar-jade> to get <color=#E0A000>10</color> pulls\n<size=48>Big</size> and <color=red>red</color></b>",
            36, TextAnchor::UpperLeft);
    // Escaped, the colour tags must appear as written and leave the name in the text's own colour.
    AddText(ui, nullptr, {30, 300, 480, 200}, RichText::Escape("Player <color=red>Kafka</color>"), 30, TextAnchor::MiddleCenter);
}

void MaskedGrid(testsupport::UiScene& ui) {
    ui.Panel("Back", {0, 0, 540, 960}, {0.95f, 0.95f, 0.9f, 1});
    auto* view = ui.Panel("Viewport", {70, 280, 400, 400}, {0.3f, 0.3f, 0.3f, 1});
    view->gameObject->AddComponent<Mask>();
    // Four cells of 120 with gaps of 10 need 510, so the 520 square holds the block. It reaches 60
    // past the 400 viewport on all four sides, which makes the mask cut the outer cells.
    auto* grid = ui.Rect("Grid", {-60, -60, 520, 520}, view->gameObject);
    auto* g = grid->AddComponent<GridLayoutGroup>();
    g->cellSize = {120, 120};
    g->spacing = {10, 10};
    g->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    g->constraintCount = 4;
    for (int i = 0; i < 16; ++i) {
        // Runs from 0 for the first cell to 1 for the last, so a cell in the wrong place shows by
        // its colour.
        const float k = static_cast<float>(i) / 15;
        ui.Panel("Cell", {0, 0, 10, 10}, {k, 0.4f, 1 - k, 1}, grid);
    }
    auto* faded = ui.Panel("Faded", {70, 80, 400, 120}, {0.1f, 0.6f, 0.2f, 1});
    // The panel itself is opaque; the fading comes from the group's alpha alone.
    faded->gameObject->AddComponent<CanvasGroup>()->alpha = 0.5f;
}

// A recycled list scrolled so that rows are cut by the mask at both edges.
void ScrollListMidScroll(testsupport::UiScene& ui) {
    ui.Panel("Back", {0, 0, 540, 960}, {0.12f, 0.14f, 0.2f, 1});
    auto* view = ui.Panel("Viewport", {40, 180, 460, 600}, {0.25f, 0.27f, 0.35f, 1})->gameObject;
    view->AddComponent<Mask>();
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->content = RectTransform::Ensure(view->CreateChild("Content"));
    auto* list = view->AddComponent<RecycledList>();
    list->cellSize = 110;
    list->spacing = 12;
    list->padding = {16, 16, 16, 16};
    // Captures the scene by reference, which holds because the test keeps the scene alive through
    // the frame. The label starts empty, as bindCell fills it for the row shown.
    list->makeCell = [&ui](GameObject* content) {
        auto* row = ui.Panel("Row", {0, 0, 10, 10}, Color::White(), content);
        AddText(ui, row->gameObject, {24, 0, 400, 110}, "", 34, TextAnchor::MiddleLeft);
        return row->gameObject;
    };
    list->bindCell = [](GameObject* cell, int i) {
        // Gives five tints, k = 0 to 1 in quarters, that repeat every five rows.
        const float k = static_cast<float>(i % 5) / 4;
        cell->GetComponent<Image>()->color = {0.55f + 0.4f * k, 0.75f, 0.95f - 0.4f * k, 1};
        cell->GetComponentInChildren<Text>()->text = "Warp record " + std::to_string(i + 1);
    };
    list->ReloadData(40);
    // The offset is 925, so the view ends at 1525. Row index 12 begins at 16 + 122 * 12 = 1480 and
    // shows only 45 of its 110 units at the bottom.
    scroll->SetScrollOffset({0, 16 + 122 * 7 + 55});  // half of row 8 above the view
}

const Screen SCREENS[] = {
    {"popup_over_panel", PopupOverPanel},
    {"rich_text_inline_sprite", RichTextWithSprite},
    {"masked_grid_layout", MaskedGrid},
    {"scroll_list_mid_scroll", ScrollListMidScroll},
};

class ScreenGolden : public ::testing::TestWithParam<Screen> {};
}  // namespace

TEST_P(ScreenGolden, MatchesItsGolden) {
    // Exactly half the 540 x 960 canvas the builders draw on, so the proportions match and no bars
    // appear.
    testsupport::HeadlessScreen screen(270, 480);
    ASSERT_TRUE(screen.ok());
    Runtime runtime;
    testsupport::UiScene ui;
    GetParam().build(ui);
    // The picture is read after exactly one frame, so whatever the screens need must be settled
    // within it.
    runtime.Tick(1.0f / 60);
    EXPECT_TRUE(testsupport::MatchesGolden(screen.Read(), GetParam().name));
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenGolden, ::testing::ValuesIn(SCREENS),
                         [](const ::testing::TestParamInfo<Screen>& p) { return std::string(p.param.name); });
