/*
 * Keeps a table of item starts and sizes, so that items of different sizes can be found by binary
 * search. Prepare fills it and the other methods read it, so a changed size, spacing or padding
 * takes full effect with the next ReloadData.
 */
#include "engine/ui/RecycledList.h"

#include <algorithm>

namespace engine {

void RecycledList::Prepare() {
    starts.assign(static_cast<size_t>(itemCount) + 1, 0);
    sizes.assign(static_cast<size_t>(itemCount), 0);
    float at = vertical ? padding.top : padding.left;
    for (int i = 0; i < itemCount; ++i) {
        starts[static_cast<size_t>(i)] = at;
        // A negative size counts as 0, so that a size cannot make the starts run backwards, which
        // the searches rely on.
        const float size = sizeOfCell ? std::max(0.0f, sizeOfCell(i)) : cellSize;
        sizes[static_cast<size_t>(i)] = size;
        // Padding 10, spacing 5 and sizes 50, 30, 20 give starts 10, 65, 100 and the end 120, with
        // no spacing after the last.
        at += size + (i + 1 < itemCount ? spacing : 0);
    }
    starts[static_cast<size_t>(itemCount)] = at;
}

float RecycledList::ContentExtent() const {
    const float end = starts.empty() ? (vertical ? padding.top : padding.left) : starts.back();
    return end + (vertical ? padding.bottom : padding.right);
}

Rect RecycledList::SlotRect(int index) const {
    const auto i = static_cast<size_t>(index);
    const float begin = starts[i];
    const float size = sizes[i];
    const float cross = CrossExtent();
    if (vertical) return {padding.left, begin, cross - padding.left - padding.right, size};
    return {begin, padding.top, size, cross - padding.top - padding.bottom};
}

void RecycledList::VisibleRange(float from, float to, int& first, int& last) const {
    if (itemCount == 0) {
        first = 0;
        last = -1;
        return;
    }
    // The last item that begins before `from`, and the last that begins before `to`.
    auto begin = starts.begin(), end = starts.begin() + itemCount;
    // With those starts and a view from 62 to 100, first is 0 but ended at 60, so it moves on to
    // 1; last is 1, as item 2 only begins at 100.
    first = static_cast<int>(std::upper_bound(begin, end, from) - begin) - 1;
    last = static_cast<int>(std::lower_bound(begin, end, to) - begin) - 1;
    first = std::max(first, 0);
    // An item that ends at or before `from` (the spacing after it) is out of view.
    if (first < itemCount && starts[static_cast<size_t>(first)] + sizes[static_cast<size_t>(first)] <= from) ++first;
}

}  // namespace engine
