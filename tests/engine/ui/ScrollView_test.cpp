/*
 * Drives scroll views with recycled lists and grids by real pointer and wheel input and checks
 * offsets, visible items, pool size and clicks. MakeView builds the masked view, and AddCells
 * attaches the list or grid and gives it buttons that record their item index in clicked. A test
 * then sets sizes and calls ReloadData, after which scrolling rebinds the same few cells. Expected
 * works out the visible items independently for comparison.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RecycledGrid.h"
#include "engine/ui/RecycledList.h"
#include "engine/ui/ScrollRect.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/UiScene.h"

using namespace engine;

namespace {
constexpr Rect VIEW{70, 200, 400, 400};  // canvas units; the view's top edge is at y 600
// The top edge, at 600. World y grows upwards while scroll offsets grow downwards, so a cell's top
// is this plus the offset minus its distance from the content's top.
constexpr float VIEW_TOP = VIEW.y + VIEW.height;

class ScrollViewTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(screen.ok()); }

    // A masked view that takes drags, with an empty content under it.
    ScrollRect* MakeView() {
        // The fixed rectangle keeps view coordinates the same in all tests, so pointer positions
        // can be written as plain numbers.
        auto* view = ui.Panel("Scroll View", VIEW, {0.3f, 0.3f, 0.3f, 1})->gameObject;
        view->AddComponent<Mask>();
        auto* scroll = view->AddComponent<ScrollRect>();
        scroll->content = RectTransform::Ensure(view->CreateChild("Content"));
        return scroll;
    }

    // Cells are buttons that report their bound index when clicked.
    template <typename Cells>
    Cells* AddCells(ScrollRect* scroll) {
        auto* cells = scroll->gameObject->AddComponent<Cells>();
        cells->makeCell = [](GameObject* content) {
            GameObject* c = content->CreateChild("Cell");
            c->AddComponent<Image>();
            c->AddComponent<Button>();
            return c;
        };
        cells->bindCell = [this](GameObject* cell, int index) {
            cell->name = "Cell " + std::to_string(index);
            auto& click = cell->GetComponent<Button>()->onClick;
            // A cell is bound again and again as it is reused. Without this it would keep its
            // earlier listeners, and one click would report every item it had ever shown.
            click.RemoveAllListeners();
            click.AddListener([this, index] { clicked.push_back(index); });
        };
        return cells;
    }

    static float Top(GameObject* go) {
        Vector2 c[4];
        RectTransform::Of(go)->GetWorldCorners(c);
        // Corner 1 is the top left, so it gives the top here and the left edge in Left.
        return c[1].y;
    }
    static float Left(GameObject* go) {
        Vector2 c[4];
        RectTransform::Of(go)->GetWorldCorners(c);
        return c[1].x;
    }
    int ActiveChildren(ScrollRect* scroll) const {
        int n = 0;
        GameObject* content = scroll->content->gameObject;
        // Pool cells that are not in use stay under the content but inactive, so this counts the
        // cells really shown.
        for (int i = 0; i < content->childCount(); ++i) n += content->GetChild(i)->activeSelf() ? 1 : 0;
        return n;
    }

    testsupport::HeadlessScreen screen{270, 480};
    Runtime runtime;
    testsupport::UiScene ui;
    std::vector<int> clicked;
};

// The items a view of 400 shows of 100-unit cells 10 apart, scrolled by `offset`.
std::vector<int> Expected(float offset, int count) {
    std::vector<int> out;
    for (int i = 0; i < count; ++i) {
        const float top = static_cast<float>(i) * 110;
        // Both comparisons are strict, so a cell that only touches an edge does not count. At
        // offset 550 item 4 ends at 540 and item 9 begins at 990, beyond 950, which leaves 5 to 8.
        if (top + 100 > offset && top < offset + VIEW.height) out.push_back(i);
    }
    return out;
}
}  // namespace

TEST_F(ScrollViewTest, ListKeepsAFixedPoolAndRebindsItAsTheViewScrollsThroughAThousandItems) {
    ScrollRect* scroll = MakeView();
    auto* list = AddCells<RecycledList>(scroll);
    list->cellSize = 100;
    list->spacing = 10;
    list->ReloadData(1000);
    EXPECT_EQ(list->VisibleIndexes(), (std::vector<int>{0, 1, 2, 3}));
    // There is no gap after the last item, hence the 10 taken off.
    EXPECT_FLOAT_EQ(scroll->contentSize().y, 1000 * 110 - 10);

    // A step of 737 is 6 cells and 77 units more, so the rows are cut at ever different places.
    // The last step lands at 109813, past the limit of 109590, and tests the clamp.
    for (float offset = 0; offset < 1000 * 110; offset += 737) {
        scroll->SetScrollOffset({0, offset});
        runtime.Tick(1.0f / 60);
        const float shown = std::min(offset, scroll->contentSize().y - VIEW.height);
        ASSERT_NEAR(scroll->scrollOffset().y, shown, 1e-2f);
        ASSERT_EQ(list->VisibleIndexes(), Expected(shown, 1000)) << "at " << shown;
        for (int i : list->VisibleIndexes()) {
            GameObject* cell = list->CellFor(i);
            // The name is set only by bindCell, so a match proves the cell was bound again for
            // this item.
            ASSERT_EQ(cell->name, "Cell " + std::to_string(i));
            EXPECT_NEAR(Top(cell), VIEW_TOP + shown - static_cast<float>(i) * 110, 1e-2f);
            EXPECT_NEAR(Left(cell), VIEW.x, 1e-3f);
        }
        // At most five 100-unit cells can overlap a 400-unit view at once.
        ASSERT_LE(list->poolSize(), 5);
        // Cells kept for reuse must be switched off, or stale items would show beside the right
        // ones.
        ASSERT_EQ(ActiveChildren(scroll), static_cast<int>(list->VisibleIndexes().size()));
    }
}

TEST_F(ScrollViewTest, DragMovesTheContentWithThePointerAndStopsAtBothEnds) {
    ScrollRect* scroll = MakeView();
    // Without gliding, the offset after a drag depends on the pointer's travel alone.
    scroll->inertia = false;
    auto* list = AddCells<RecycledList>(scroll);
    list->ReloadData(20);  // 20 x 100 = 2000 tall: 1600 to scroll
    std::vector<Vector2> reported;
    scroll->onValueChanged.AddListener([&](Vector2 n) { reported.push_back(n); });

    ui.Drag(runtime, {270, 250}, {270, 450});
    // The tolerance of 2 allows for a small difference between the pointer's travel and the
    // content's.
    EXPECT_NEAR(scroll->scrollOffset().y, 200, 2);
    ASSERT_FALSE(reported.empty());
    // The normalised position is 1 at the top and 0 at the end, so 200 of 1600 gives 0.875.
    EXPECT_NEAR(reported.back().y, 1 - 200.0f / 1600, 0.01f);
    EXPECT_TRUE(clicked.empty());

    ui.Drag(runtime, {270, 550}, {270, 250});  // 300 down: past the top
    EXPECT_FLOAT_EQ(scroll->scrollOffset().y, 0);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);
    // Seven drags of 300 add up to 2100, well over the 1600 there is to scroll.
    for (int i = 0; i < 7; ++i) ui.Drag(runtime, {270, 250}, {270, 550});
    EXPECT_FLOAT_EQ(scroll->scrollOffset().y, 1600);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0);
    EXPECT_EQ(list->VisibleIndexes(), (std::vector<int>{16, 17, 18, 19}));
    // A vertical view never moves sideways.
    ui.Drag(runtime, {150, 400}, {400, 400});
    EXPECT_FLOAT_EQ(scroll->scrollOffset().x, 0);
}

TEST_F(ScrollViewTest, AFlingGlidesOnSlowingDownUntilItStopsAndATouchStopsItAtOnce) {
    ScrollRect* scroll = MakeView();
    auto* list = AddCells<RecycledList>(scroll);
    list->ReloadData(200);
    ui.Drag(runtime, {270, 250}, {270, 400}, 3);
    const float released = scroll->scrollOffset().y;
    ASSERT_GT(scroll->velocity.y, 0);
    float lastSpeed = scroll->velocity.y, last = released;
    int frames = 0;
    // The speed must reach exactly 0, not just become small; the frame limit keeps a view that
    // never stops from hanging the test.
    while (scroll->velocity.y != 0 && frames < 2000) {
        runtime.Tick(1.0f / 60);
        ++frames;
        // On each frame the content may only move onward and the speed may only fall, so a bounce
        // or a jerk fails at the frame where it happens.
        EXPECT_GE(scroll->scrollOffset().y, last);
        EXPECT_LE(scroll->velocity.y, lastSpeed);
        last = scroll->scrollOffset().y;
        lastSpeed = scroll->velocity.y;
    }
    EXPECT_LT(frames, 2000) << "never came to rest";
    EXPECT_GT(last, released + 50);
    // One more frame at rest shows that nothing still pushes the content.
    runtime.Tick(1.0f / 60);
    EXPECT_FLOAT_EQ(scroll->scrollOffset().y, last);

    // Fling again, then put a finger down without moving it.
    ui.Drag(runtime, {270, 250}, {270, 400}, 3);
    ASSERT_GT(scroll->velocity.y, 0);
    EventSystem::InjectPointerDown({270, 300});
    runtime.Tick(1.0f / 60);
    EXPECT_EQ(scroll->velocity.y, 0);
    // Taken while the finger is down, so the next frame proves that the hold lasts and the glide
    // does not start again.
    const float held = scroll->scrollOffset().y;
    runtime.Tick(1.0f / 60);
    EXPECT_FLOAT_EQ(scroll->scrollOffset().y, held);
    EventSystem::InjectPointerUp({270, 300});
    runtime.Tick(1.0f / 60);
}

TEST_F(ScrollViewTest, TapOnARecycledCellClicksTheItemItNowShowsAndADragOverItClicksNothing) {
    ScrollRect* scroll = MakeView();
    scroll->inertia = false;
    auto* list = AddCells<RecycledList>(scroll);
    list->spacing = 10;
    list->ReloadData(100);
    scroll->SetScrollOffset({0, 550});  // item 5 at the top
    runtime.Tick(1.0f / 60);
    // At offset 550 item 5 spans y 600 down to 500. The next begins at 490, after the gap, and its
    // middle is at 440.
    ui.Tap(runtime, {270, VIEW_TOP - 110 - 50});  // the middle of the second cell shown
    EXPECT_EQ(clicked, (std::vector<int>{6}));
    // The pointer goes down on a cell and up outside the view; the drag must scroll without adding
    // a click.
    ui.Drag(runtime, {270, VIEW_TOP - 50}, {270, VIEW_TOP + 100});
    EXPECT_EQ(clicked.size(), 1u);
    EXPECT_GT(scroll->scrollOffset().y, 550 + 100);
    // Out of the mask, a cell takes no taps even where it is laid out: item 5 sticks out by 50.
    clicked.clear();
    scroll->SetScrollOffset({0, 600});
    runtime.Tick(1.0f / 60);
    // Item 5 now reaches from y 550 to 650, so a tap at 630 is on its rectangle but above the
    // view's edge at 600.
    ui.Tap(runtime, {270, VIEW_TOP + 30});
    EXPECT_TRUE(clicked.empty());
}

TEST_F(ScrollViewTest, CellsOfTheirOwnSizesScrollToAnIndexAndAShorterReloadClampsTheView) {
    ScrollRect* scroll = MakeView();
    auto* list = AddCells<RecycledList>(scroll);
    list->padding.top = 20;
    // When set, this decides the height of each cell in place of cellSize.
    list->sizeOfCell = [](int i) { return i % 2 == 0 ? 150.0f : 50.0f; };
    list->ReloadData(40);  // pairs of 200: 20 + 4000
    EXPECT_FLOAT_EQ(scroll->contentSize().y, 4020);
    list->ScrollToIndex(11);  // 20 + 5 x 200 + 150
    EXPECT_FLOAT_EQ(scroll->scrollOffset().y, 1170);
    // No frame has run since ScrollToIndex, so the cells must be bound by the call itself.
    ASSERT_NE(list->CellFor(11), nullptr);
    EXPECT_NEAR(Top(list->CellFor(11)), VIEW_TOP, 1e-2f);
    EXPECT_FLOAT_EQ(RectTransform::Of(list->CellFor(11))->size().y, 50);
    EXPECT_EQ(list->VisibleIndexes().front(), 11);
    EXPECT_EQ(list->VisibleIndexes().back(), 14);  // 15 begins at 1570, on the view's bottom edge
    const int pool = list->poolSize();

    list->ReloadData(2);  // shorter than the view: back at the top
    EXPECT_FLOAT_EQ(scroll->scrollOffset().y, 0);
    EXPECT_EQ(list->VisibleIndexes(), (std::vector<int>{0, 1}));
    // The pool is kept when the list gets shorter; the cells left over are only switched off, as
    // the count of active children shows.
    EXPECT_EQ(list->poolSize(), pool);
    EXPECT_EQ(ActiveChildren(scroll), 2);
    list->ReloadData(0);
    EXPECT_TRUE(list->VisibleIndexes().empty());
    EXPECT_EQ(ActiveChildren(scroll), 0);
}

TEST_F(ScrollViewTest, HorizontalListScrollsSidewaysWithTheWheelOrADrag) {
    ScrollRect* scroll = MakeView();
    // The direction is set on the scroll view and again on the list, and the two have to agree.
    scroll->vertical = false;
    scroll->horizontal = true;
    scroll->inertia = false;
    auto* list = AddCells<RecycledList>(scroll);
    list->vertical = false;
    list->cellSize = 120;
    list->ReloadData(10);
    EXPECT_FLOAT_EQ(scroll->contentSize().x, 1200);
    EXPECT_EQ(list->VisibleIndexes(), (std::vector<int>{0, 1, 2, 3}));
    // Dragging left by 200 brings later items into view, so the offset grows.
    ui.Drag(runtime, {400, 400}, {200, 400});
    EXPECT_NEAR(scroll->scrollOffset().x, 200, 2);
    EXPECT_NEAR(Left(list->CellFor(2)), VIEW.x + 240 - scroll->scrollOffset().x, 1e-2f);
    // A notch down on the wheel over the view moves it on by the sensitivity.
    const float before = scroll->scrollOffset().x;
    // The wheel event carries no position here, so the pointer is first moved over the view that
    // should receive it.
    EventSystem::InjectPointerMove({270, 400});
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    // Only the vertical wheel axis is set; a view that scrolls sideways must still take it as its
    // own movement.
    wheel.wheel.y = -1;
    runtime.PushEvent(wheel);
    runtime.Tick(1.0f / 60);
    EXPECT_NEAR(scroll->scrollOffset().x, before + scroll->scrollSensitivity, 1e-2f);
}

TEST_F(ScrollViewTest, GridFitsItsColumnsBindsEveryCellAndHidesThePoolPastTheEnd) {
    ScrollRect* scroll = MakeView();
    auto* grid = AddCells<RecycledGrid>(scroll);
    grid->cellSize = {120, 120};
    grid->spacing = {10, 10};
    grid->ReloadData(100);  // three columns of 130: 34 rows
    // Three columns need 3 x 120 + 2 x 10 = 380 of the 400, and a fourth would need 510. A hundred
    // items then fill 33 rows and one cell of the 34th.
    EXPECT_EQ(grid->columnCount(), 3);
    EXPECT_FLOAT_EQ(scroll->contentSize().y, 34 * 130 - 10);
    EXPECT_EQ(grid->VisibleIndexes().size(), 12u);  // rows 0..3 begin above 400
    for (float offset = 0; offset <= 34 * 130; offset += 97) {
        scroll->SetScrollOffset({0, offset});
        runtime.Tick(1.0f / 60);
        // Fifteen is five rows of three, the most the pool may grow to during the whole scroll.
        ASSERT_LE(grid->poolSize(), 15);
    }
    // At the end: rows 30 to 33, the last one holding only item 99.
    const auto shown = grid->VisibleIndexes();
    EXPECT_EQ(shown.front(), 90);
    EXPECT_EQ(shown.back(), 99);
    GameObject* last = grid->CellFor(99);
    // 99 is divisible by 3, so the item stands in the first column; 98 stands in the third, 2 x
    // 130 further right.
    EXPECT_NEAR(Left(last), VIEW.x, 1e-3f);
    EXPECT_NEAR(Left(grid->CellFor(98)), VIEW.x + 260, 1e-3f);
    // Three full rows and the single last cell: 3 x 3 + 1.
    EXPECT_EQ(ActiveChildren(scroll), 10);
    // At the end of the scroll the last row rests on the view's bottom edge, so this point is the
    // middle of item 99.
    ui.Tap(runtime, {VIEW.x + 60, VIEW.y + 60});
    EXPECT_EQ(clicked, (std::vector<int>{99}));
}
