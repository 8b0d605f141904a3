/*
 * Arranges the children of an object in a row, a column or a grid. ApplyLayout describes the
 * group, its settings and its children as a list of floats and stops when that equals the list
 * from the last run; otherwise ForceLayout places everything and stores a new list. The row,
 * column and grid code works out both axes in SetLayoutHorizontal and passes each child's top left
 * corner and size to PlaceChild.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/CachedCast.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UISystem.h"

namespace engine {

void LayoutGroup::Awake() {
    RectTransform::Ensure(gameObject);
    UISystem::EnsureBound();
}

std::vector<RectTransform*> LayoutGroup::rectChildren() const {
    std::vector<RectTransform*> out;
    for (int i = 0; i < gameObject->childCount(); ++i) {
        GameObject* c = gameObject->GetChild(i);
        if (!c->activeSelf() || c->IsDestroying()) continue;
        LayoutElement* le = nullptr;
        for (auto& comp : c->Components())
            if (auto* e = CachedCast<LayoutElement>(comp.get()); e && !comp->IsDestroying()) {
                le = e;
                break;
            }
        // A disabled layout element cannot take its child out of the layout.
        if (le && le->enabled() && le->ignoreLayout) continue;
        if (auto* rt = RectTransform::Of(c)) out.push_back(rt);
    }
    return out;
}

namespace {
// The preferred size on each axis, negative where nothing asks for one.
Vector2 AskedSize(RectTransform* child) {
    // -1 means that nothing asked; 0 is a real request and is kept.
    Vector2 s{-1, -1};
    bool w = false, h = false;
    for (auto& c : child->gameObject->Components()) {
        const auto [le, element] = CachedCasts<ILayoutElement, LayoutElement>(c.get());
        if (!le || !c->enabled()) continue;
        // The order of components does not matter between the two kinds: if a natural width is 80
        // and a LayoutElement asks for 120, the result is 120 whichever comes first.
        const bool isOverride = element != nullptr;
        const float pw = le->preferredWidth(), ph = le->preferredHeight();
        // An explicit layout element wins over a component's natural size.
        if (pw >= 0 && (!w || isOverride)) {
            s.x = pw;
            w = true;
        }
        if (ph >= 0 && (!h || isOverride)) {
            s.y = ph;
            h = true;
        }
    }
    return s;
}
}  // namespace

Vector2 LayoutGroup::PreferredSize(RectTransform* child) {
    const Vector2 asked = AskedSize(child), current = child->size();
    return {asked.x >= 0 ? asked.x : current.x, asked.y >= 0 ? asked.y : current.y};
}

// Unlike PreferredSize, an axis nobody asked for counts as 0. The child's current size may be the
// result of an earlier run, and using it would feed a stretched size back into the next one.
Vector2 LayoutGroup::ControlledSize(RectTransform* child) {
    const Vector2 asked = AskedSize(child);
    return {std::max(0.0f, asked.x), std::max(0.0f, asked.y)};
}

// Children are listed in order with their IDs, so adding, removing or reordering them changes the
// result. Their positions are not part of it: moving a child by hand does not start a new layout.
std::vector<float> LayoutGroup::Signature() const {
    std::vector<float> sig;
    auto* rt = rectTransform();
    const Vector2 s = rt->size();
    sig.insert(sig.end(), {s.x, s.y});
    AppendSettings(sig);
    for (RectTransform* c : rectChildren()) {
        const Vector2 p = PreferredSize(c);
        sig.insert(sig.end(), {static_cast<float>(c->gameObject->GetInstanceID()), p.x, p.y, c->localScale.x, c->localScale.y});
    }
    return sig;
}

void LayoutGroup::ApplyLayout() {
    if (!rectTransform()) return;
    auto sig = Signature();
    if (!dirty && sig == lastSignature) return;
    ForceLayout();
}

void LayoutGroup::ForceLayout() {
    CalculateLayoutInputHorizontal();
    CalculateLayoutInputVertical();
    SetLayoutHorizontal();
    SetLayoutVertical();
    ++layoutRuns;
    dirty = false;
    // Taken again after placing, because placing can change the child sizes that the signature
    // contains. Keeping the earlier one could cause a needless run next time.
    lastSignature = Signature();
}

// Overrides call the base and add each setting that affects placement; a setting left out could
// change without the layout noticing.
void LayoutGroup::AppendSettings(std::vector<float>& out) const {
    out.insert(out.end(), {padding.left, padding.right, padding.top, padding.bottom, static_cast<float>(childAlignment)});
}

void HorizontalOrVerticalLayoutGroup::AppendSettings(std::vector<float>& out) const {
    LayoutGroup::AppendSettings(out);
    const bool flags[] = {childControlWidth, childControlHeight, childForceExpandWidth, childForceExpandHeight, reverseArrangement};
    out.push_back(spacing);
    for (bool f : flags) out.push_back(f ? 1.0f : 0.0f);
}

void GridLayoutGroup::AppendSettings(std::vector<float>& out) const {
    LayoutGroup::AppendSettings(out);
    out.insert(out.end(), {cellSize.x, cellSize.y, spacing.x, spacing.y, static_cast<float>(constraint), static_cast<float>(constraintCount)});
}

// The alignment value is read as three per row: 5 gives column 2 and row 1, so AlignX is 1 (right)
// and AlignY is 0.5 (middle).
float LayoutGroup::AlignX() const { return static_cast<float>(static_cast<int>(childAlignment) % 3) * 0.5f; }
float LayoutGroup::AlignY() const { return static_cast<float>(static_cast<int>(childAlignment) / 3) * 0.5f; }

// topLeft is measured right and down from the parent's top left corner, while anchored positions
// run up, hence the minus signs. A 100x40 child with a centred pivot at (10, 20) gets the position
// (60, -40).
void LayoutGroup::PlaceChild(RectTransform* child, Vector2 topLeft, Vector2 size) {
    child->anchorMin = child->anchorMax = {0, 1};
    child->sizeDelta = size;
    child->anchoredPosition = {topLeft.x + size.x * child->pivot.x, -topLeft.y - size.y * (1 - child->pivot.y)};
    child->Sync();
}

// One routine serves rows and columns: main is the axis the children follow, cross the other one.
// Both axes are settled here.
void HorizontalOrVerticalLayoutGroup::SetLayoutHorizontal() {
    auto children = rectChildren();
    if (reverseArrangement) std::reverse(children.begin(), children.end());
    const int n = static_cast<int>(children.size());
    if (n == 0) return;
    const Vector2 own = rectTransform()->size();
    const float innerMain = vertical ? own.y - padding.top - padding.bottom : own.x - padding.left - padding.right;
    const float innerCross = vertical ? own.x - padding.left - padding.right : own.y - padding.top - padding.bottom;
    const bool controlMain = vertical ? childControlHeight : childControlWidth;
    const bool controlCross = vertical ? childControlWidth : childControlHeight;
    const bool expandMain = vertical ? childForceExpandHeight : childForceExpandWidth;
    const bool expandCross = vertical ? childForceExpandWidth : childForceExpandHeight;

    std::vector<Vector2> sizes;
    float total = spacing * static_cast<float>(n - 1);
    for (RectTransform* c : children) {
        const Vector2 pref = controlMain || controlCross ? ControlledSize(c) : c->size();
        const Vector2 cur = c->size();
        // Main axis first, cross axis second, mapped back to x/y at the end.
        float mainSize = controlMain ? (vertical ? pref.y : pref.x) : (vertical ? cur.y : cur.x);
        float crossSize = controlCross ? (vertical ? pref.x : pref.y) : (vertical ? cur.x : cur.y);
        // Stretching across needs control of that axis; a child that is not controlled keeps its
        // own size.
        if (controlCross && expandCross) crossSize = innerCross;
        sizes.push_back({mainSize, crossSize});
        total += mainSize;
    }
    // When the children need more than the inner size, nothing shrinks: the extra is 0 and they
    // run past the far edge.
    float extra = std::max(0.0f, innerMain - total);
    float slotExtra = 0;
    if (expandMain) {
        // With 300 inside, children of 100 and 60 and spacing 10, total is 170 and each slot gains
        // 65. Controlled children grow to 165 and 125; others keep their size and are aligned
        // inside the wider slot.
        slotExtra = extra / static_cast<float>(n);
        if (controlMain)
            for (auto& s : sizes) s.x += slotExtra;
        // The slots have used up the spare room, so it must not also shift the whole row.
        extra = 0;
    }
    const float mainAlign = vertical ? AlignY() : AlignX();
    const float crossAlign = vertical ? AlignX() : AlignY();
    float pos = extra * mainAlign;
    for (int i = 0; i < n; ++i) {
        const Vector2 s = sizes[i];
        const float slot = s.x + (expandMain && !controlMain ? slotExtra : 0);
        const float mainPos = pos + (slot - s.x) * mainAlign;
        const float crossPos = (innerCross - s.y) * crossAlign;
        if (vertical)
            PlaceChild(children[i], {padding.left + crossPos, padding.top + mainPos}, {s.y, s.x});
        else
            PlaceChild(children[i], {padding.left + mainPos, padding.top + crossPos}, {s.x, s.y});
        pos += slot + spacing;
    }
}

void GridLayoutGroup::SetLayoutHorizontal() {
    auto children = rectChildren();
    const int n = static_cast<int>(children.size());
    if (n == 0) return;
    const Vector2 own = rectTransform()->size();
    const float innerW = own.x - padding.left - padding.right;
    const float innerH = own.y - padding.top - padding.bottom;
    int cols = 1;
    if (constraint == Constraint::FixedColumnCount) {
        cols = std::max(1, constraintCount);
    } else if (constraint == Constraint::FixedRowCount) {
        const int rows = std::max(1, constraintCount);
        // Rounded up: 7 children in 3 rows need 3 columns.
        cols = (n + rows - 1) / rows;
    } else {
        // A row has one gap fewer than it has cells, so one spacing is added to the width before
        // dividing: 320 wide with cells of 100 and spacing 10 gives 330 / 110 = 3. The small
        // addition keeps a result just under 3 from rounding down to 2.
        cols = std::max(1, static_cast<int>(std::floor((innerW + spacing.x) / (cellSize.x + spacing.x) + 1e-4f)));
    }
    // With fewer children than columns, the block shrinks to the cells in use, so alignment does
    // not count empty ones.
    cols = std::min(cols, n);
    const int rows = (n + cols - 1) / cols;
    const float blockW = static_cast<float>(cols) * cellSize.x + static_cast<float>(cols - 1) * spacing.x;
    const float blockH = static_cast<float>(rows) * cellSize.y + static_cast<float>(rows - 1) * spacing.y;
    // The block is aligned as a whole; an incomplete last row still starts at the block's left
    // edge.
    const float x0 = padding.left + (innerW - blockW) * AlignX();
    const float y0 = padding.top + (innerH - blockH) * AlignY();
    for (int i = 0; i < n; ++i) {
        // Cells fill row by row: with 3 columns, index 4 goes to column 1 of row 1.
        const int c = i % cols, r = i / cols;
        PlaceChild(children[i],
                   {x0 + static_cast<float>(c) * (cellSize.x + spacing.x), y0 + static_cast<float>(r) * (cellSize.y + spacing.y)},
                   cellSize);
    }
}

}  // namespace engine
