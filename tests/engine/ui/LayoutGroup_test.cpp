/*
 * Checks where the layout groups put their children and when they lay out at all. The fixture's
 * Group builds a parent with sized children, a test sets fields on the group and runs it, and
 * ExpectRect compares the wanted rectangle with what Placed measures from world corners. Most
 * placement tests call ForceLayout, while the tests that count runs go through UISystem::Layout,
 * which leaves a group alone when its inputs are unchanged.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UISystem.h"
#include "tests/support/UiScene.h"

using namespace engine;

namespace {
// A child's rectangle from its parent's top left corner, y down: what the layout groups place.
Rect Placed(GameObject* child) {
    // Corner 0 is the bottom left, 1 the top left and 2 the top right. World y grows upwards, so
    // the parent's top minus the child's top gives the distance down.
    Vector2 c[4], p[4];
    RectTransform::Of(child)->GetWorldCorners(c);
    RectTransform::Of(child->parent())->GetWorldCorners(p);
    return {c[1].x - p[1].x, p[1].y - c[1].y, c[2].x - c[1].x, c[1].y - c[0].y};
}

void ExpectRect(GameObject* child, Rect want) {
    const Rect got = Placed(child);
    SCOPED_TRACE(child->name);
    EXPECT_NEAR(got.x, want.x, 1e-3f);
    EXPECT_NEAR(got.y, want.y, 1e-3f);
    EXPECT_NEAR(got.width, want.width, 1e-3f);
    EXPECT_NEAR(got.height, want.height, 1e-3f);
}

class LayoutTest : public ::testing::Test {
protected:
    // A 400 x 300 group at the canvas origin with children of the given sizes.
    template <typename G>
    G* Group(std::vector<Vector2> childSizes) {
        GameObject* go = ui.Rect("Group", {0, 0, 400, 300});
        auto* g = go->AddComponent<G>();
        // Children are appended to the fixture's one list, so a second Group call leaves the
        // indexes of the first group's children as they were.
        for (size_t i = 0; i < childSizes.size(); ++i)
            children.push_back(ui.Rect("Child" + std::to_string(i), {0, 0, childSizes[i].x, childSizes[i].y}, go));
        return g;
    }
    Runtime runtime;
    testsupport::UiScene ui;
    std::vector<GameObject*> children;
};
}  // namespace

TEST_F(LayoutTest, VerticalStacksFromTheTopWithPaddingAndSpacingAndCanStretchAcross) {
    auto* v = Group<VerticalLayoutGroup>({{100, 50}, {200, 80}});
    // Left 10, right 20, top 5, bottom 0. The second child then starts at 5 + 50 + 15 = 70.
    v->padding = {10, 20, 5, 0};
    v->spacing = 15;
    v->ForceLayout();
    ExpectRect(children[0], {10, 5, 100, 50});
    ExpectRect(children[1], {10, 70, 200, 80});
    v->childControlWidth = v->childForceExpandWidth = true;
    v->childAlignment = TextAnchor::LowerLeft;
    v->ForceLayout();
    // The stretched width is 400 - 10 - 20 = 370. With no bottom padding the stack ends at 300,
    // which puts the tops at 155 and 220. Heights stay 50 and 80 because only the width is
    // controlled.
    ExpectRect(children[0], {10, 300 - 80 - 15 - 50, 370, 50});
    ExpectRect(children[1], {10, 300 - 80, 370, 80});
}

TEST_F(LayoutTest, HorizontalCentresFixedChildrenOrSharesTheRoomItControls) {
    auto* h = Group<HorizontalLayoutGroup>({{100, 50}, {60, 100}});
    h->childAlignment = TextAnchor::MiddleCenter;
    h->spacing = 20;
    h->ForceLayout();
    // The children and the gap take 100 + 20 + 60 = 180, leaving 110 on either side. Across, each
    // is centred by its own height: (300 - 50) / 2 = 125 and (300 - 100) / 2 = 100.
    ExpectRect(children[0], {110, 125, 100, 50});
    ExpectRect(children[1], {230, 100, 60, 100});
    // Controlled widths take the preferred sizes (none: 0), then the spare room in equal shares, the
    // same however often it runs.
    children[0]->AddComponent<LayoutElement>()->prefWidth = 40;
    h->childControlWidth = h->childForceExpandWidth = true;
    h->childAlignment = TextAnchor::UpperLeft;
    // This is 170, so the widths are 210 and 170. A layout that took the widths it had just
    // written as its input would drift on the later runs.
    const float share = (400 - 20 - 40) / 2.0f;
    for (int run = 0; run < 3; ++run) {
        h->ForceLayout();
        ExpectRect(children[0], {0, 0, 40 + share, 50});
        ExpectRect(children[1], {40 + share + 20, 0, share, 100});
    }
    h->reverseArrangement = true;
    h->ForceLayout();
    ExpectRect(children[1], {0, 0, share, 100});
}

TEST_F(LayoutTest, SkipsInactiveAndIgnoredChildren) {
    auto* v = Group<VerticalLayoutGroup>({{10, 10}, {10, 20}, {10, 30}});
    children[0]->SetActive(false);
    children[1]->AddComponent<LayoutElement>()->ignoreLayout = true;
    v->ForceLayout();
    ExpectRect(children[2], {0, 0, 10, 30});
}

TEST_F(LayoutTest, GridWrapsByItsConstraintAndAlignsTheBlock) {
    auto* g = Group<GridLayoutGroup>({{1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}});
    g->cellSize = {100, 50};
    g->spacing = {10, 5};
    g->ForceLayout();  // flexible: three of 110 fit in 400
    // Three columns need 3 x 100 + 2 x 10 = 320 and a fourth would need 430, so child 3 opens the
    // second row at 50 + 5.
    ExpectRect(children[3], {0, 55, 100, 50});
    ExpectRect(children[2], {220, 0, 100, 50});
    g->constraint = GridLayoutGroup::Constraint::FixedRowCount;
    g->constraintCount = 2;  // five in two rows: three columns
    g->childAlignment = TextAnchor::UpperCenter;
    g->ForceLayout();
    const float x0 = (400 - 320) / 2.0f;
    ExpectRect(children[0], {x0, 0, 100, 50});
    // Cells fill row by row even when the rows are fixed, so child 4 is the second cell of the
    // second row.
    ExpectRect(children[4], {x0 + 110, 55, 100, 50});
    g->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    g->constraintCount = 1;
    g->childAlignment = TextAnchor::LowerRight;
    g->ForceLayout();
    ExpectRect(children[4], {300, 300 - 50, 100, 50});
}

TEST_F(LayoutTest, LaysOutAgainOnlyWhenSomethingItDependsOnChanged) {
    auto* v = Group<VerticalLayoutGroup>({{100, 50}, {100, 50}});
    v->childControlHeight = true;
    children[0]->AddComponent<LayoutElement>()->prefHeight = 50;
    auto* element = children[1]->AddComponent<LayoutElement>();
    element->prefHeight = 50;
    // The second pass finds nothing changed and must not count. From here on the test changes one
    // input at a time and expects one more run for it.
    UISystem::Layout();
    UISystem::Layout();
    EXPECT_EQ(v->layoutRuns, 1);
    element->prefHeight = 70;
    UISystem::Layout();
    EXPECT_EQ(v->layoutRuns, 2);
    ExpectRect(children[1], {0, 50, 100, 70});
    ui.Rect("Late", {0, 0, 10, 10}, v->gameObject);
    UISystem::Layout();
    EXPECT_EQ(v->layoutRuns, 3);
    RectTransform::Of(v->gameObject)->sizeDelta = {500, 300};
    UISystem::Layout();
    EXPECT_EQ(v->layoutRuns, 4);
    children[0]->SetActive(false);
    UISystem::Layout();
    EXPECT_EQ(v->layoutRuns, 5);
    ExpectRect(children[1], {0, 0, 100, 70});
    // The group's own settings count too.
    v->spacing = 8;
    UISystem::Layout();
    EXPECT_EQ(v->layoutRuns, 6);
    auto* g = Group<GridLayoutGroup>({});
    ui.Rect("Cell", {0, 0, 1, 1}, g->gameObject);
    UISystem::Layout();
    // Compared by difference, so the check does not depend on how many runs the new grid needed at
    // first.
    const int before = g->layoutRuns;
    g->cellSize = {20, 20};
    UISystem::Layout();
    EXPECT_EQ(g->layoutRuns, before + 1);
    UISystem::Layout();
    EXPECT_EQ(g->layoutRuns, before + 1);
}

namespace {
// A group that places its children itself: each one a step down and to the right.
class StairLayout : public LayoutGroup {
public:
    int inputs = 0;
    void CalculateLayoutInputHorizontal() override { ++inputs; }
    // This one step sets both axes. Moving on by 40 puts the 30 unit squares at 0, 40 and 80 along
    // each axis.
    void SetLayoutHorizontal() override {
        float at = 0;
        for (RectTransform* c : rectChildren()) {
            PlaceChild(c, {at, at}, {30, 30});
            at += 40;
        }
    }
};
}  // namespace

TEST_F(LayoutTest, ASubclassPlacesItsChildrenThroughTheSameSteps) {
    auto* s = Group<StairLayout>({{1, 1}, {1, 1}, {1, 1}});
    UISystem::Layout();
    EXPECT_EQ(s->inputs, 1);
    ExpectRect(children[2], {80, 80, 30, 30});
    UISystem::Layout();
    EXPECT_EQ(s->inputs, 1);
    // Nothing else has changed since the last pass, so this call alone must bring on the next run.
    s->SetDirty();
    UISystem::Layout();
    EXPECT_EQ(s->inputs, 2);
}
