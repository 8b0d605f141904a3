/*
 * Shows itemCount items through a pool of reused cells, leaving the geometry to the subclass.
 * ReloadData anchors the content, lets Prepare work out the slots, sizes the content and clamps
 * the scroll. Refresh then asks VisibleRange what is in view, frees the cells outside it and hands
 * them to the indexes that came in. LateUpdate repeats this once the content is configured,
 * binding newcomers only. Until makeCell and bindCell are both set, Refresh does nothing.
 */
#include "engine/ui/RecycledCells.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/UISystem.h"

namespace engine {

void RecycledCells::Awake() {
    RectTransform::Ensure(gameObject);
    UISystem::EnsureBound();
    if (!scrollRect) scrollRect = GetComponent<ScrollRect>();
}

void RecycledCells::Configure() {
    // The body takes effect once, so a later reload does not throw the scroll position back to the
    // start.
    if (configured || !scrollRect || !scrollRect->content) return;
    RectTransform* c = scrollRect->content;
    // The content hangs from the view's top left and spans it across the scroll axis.
    if (scrollsVertically()) {
        c->anchorMin = {0, 1};
        c->anchorMax = {1, 1};
        c->sizeDelta.x = 0;
    } else {
        c->anchorMin = {0, 0};
        c->anchorMax = {0, 1};
        c->sizeDelta.y = 0;
    }
    // With the pivot at the top left, a resize grows the content down or to the right and leaves
    // its start in place.
    c->pivot = {0, 1};
    c->anchoredPosition = {0, 0};
    configured = true;
}

float RecycledCells::CrossExtent() const {
    if (!scrollRect || !scrollRect->content) return 0;
    const Vector2 s = scrollRect->content->size();
    return scrollsVertically() ? s.x : s.y;
}

void RecycledCells::ReloadData(int count) {
    // A scene builder may fill the list before anything woke.
    if (!scrollRect) scrollRect = GetComponent<ScrollRect>();
    if (!scrollRect || !scrollRect->content) {
        Log::Error("Recycled cells on " + gameObject->name + " have no scroll view content to fill.");
        return;
    }
    // The order matters: Configure sets the cross size that Prepare may read through CrossExtent,
    // Prepare fills what ContentExtent uses, and Clamp needs the new length.
    Configure();
    itemCount = std::max(0, count);
    Prepare();
    RectTransform* c = scrollRect->content;
    if (scrollsVertically()) c->sizeDelta.y = ContentExtent();
    else c->sizeDelta.x = ContentExtent();
    scrollRect->Clamp();
    Refresh(true);
}

void RecycledCells::RefreshCells() { Refresh(true); }

void RecycledCells::ScrollToIndex(int index) {
    if (!scrollRect || itemCount == 0) return;
    // An index out of range goes to the nearest item: with 10 items, 25 scrolls to item 9.
    const Rect slot = SlotRect(std::clamp(index, 0, itemCount - 1));
    const Vector2 now = scrollRect->scrollOffset();
    scrollRect->StopMovement();
    scrollRect->SetScrollOffset(scrollsVertically() ? Vector2{now.x, slot.y} : Vector2{slot.x, now.y});
    Refresh(false);
}

void RecycledCells::LateUpdate() {
    if (configured) Refresh(false);
}

GameObject* RecycledCells::CellFor(int index) const {
    // Free slots hold -1, so without the check on index a call with -1 would return a hidden cell.
    for (const Slot& s : pool)
        if (s.index == index && index >= 0) return s.cell.Get();
    return nullptr;
}

std::vector<int> RecycledCells::VisibleIndexes() const {
    std::vector<int> out;
    for (const Slot& s : pool)
        if (s.index >= 0 && s.cell) out.push_back(s.index);
    std::sort(out.begin(), out.end());
    return out;
}

void RecycledCells::Place(GameObject* cell, int index) {
    auto* rt = RectTransform::Ensure(cell);
    const Rect r = SlotRect(index);
    rt->anchorMin = rt->anchorMax = {0, 1};
    rt->sizeDelta = {r.width, r.height};
    // Slots count y downwards and the canvas upwards, and the cell keeps its own pivot: a slot at
    // y 200, 100 high, with pivot.y 0.5 gives -200 - 50 = -250.
    rt->anchoredPosition = {r.x + r.width * rt->pivot.x, -r.y - r.height * (1 - rt->pivot.y)};
}

void RecycledCells::Refresh(bool rebindAll) {
    if (!scrollRect || !scrollRect->content || !makeCell || !bindCell) return;
    // A cell destroyed from outside leaves the pool.
    std::erase_if(pool, [](const Slot& s) { return !s.cell; });
    const Vector2 offset = scrollRect->scrollOffset(), view = scrollRect->viewSize();
    const float from = scrollsVertically() ? offset.y : offset.x;
    const float extent = scrollsVertically() ? view.y : view.x;
    // This is the empty range. With no items, or a view without extent, it stays so, and all cells
    // are freed and hidden.
    int first = 0, last = -1;
    if (itemCount > 0 && extent > 0) {
        VisibleRange(from, from + extent, first, last);
        first = std::max(first, 0);
        last = std::min(last, itemCount - 1);
    }
    // Cells are freed before any new index is served, so the pool grows only when no free cell is
    // left.
    for (Slot& s : pool)
        if (s.index >= 0 && (s.index < first || s.index > last)) s.index = -1;
    GameObject* content = scrollRect->content->gameObject;
    for (int i = first; i <= last; ++i) {
        auto held = std::find_if(pool.begin(), pool.end(), [i](const Slot& s) { return s.index == i; });
        if (held != pool.end()) {
            if (rebindAll) {
                Place(held->cell.Get(), i);
                ++binds;
                bindCell(held->cell.Get(), i);
            }
            continue;
        }
        auto free = std::find_if(pool.begin(), pool.end(), [](const Slot& s) { return s.index < 0; });
        GameObject* cell = nullptr;
        if (free != pool.end()) {
            cell = free->cell.Get();
            free->index = i;
        } else {
            cell = makeCell(content);
            if (!cell) {
                Log::Error("Recycled cells on " + gameObject->name + " could not make a cell.");
                return;
            }
            if (cell->parent() != content) cell->SetParent(content);
            pool.push_back({cell, i});
        }
        Place(cell, i);
        if (!cell->activeSelf()) cell->SetActive(true);
        ++binds;
        bindCell(cell, i);
    }
    // Hiding comes last, so a cell freed and reused in the same pass is not switched off and on
    // again.
    for (Slot& s : pool)
        if (s.index < 0)
            if (GameObject* cell = s.cell.Get(); cell && cell->activeSelf()) cell->SetActive(false);
}

}  // namespace engine
