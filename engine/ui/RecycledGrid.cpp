/*
 * Lays equal cells out in rows by arithmetic on the index alone. Prepare settles cols on each
 * reload, and the other methods divide by it, so it is kept at 1 or more.
 */
#include "engine/ui/RecycledGrid.h"

#include <algorithm>
#include <cmath>

namespace engine {

void RecycledGrid::Prepare() {
    if (columns > 0) {
        cols = columns;
        return;
    }
    const float inner = CrossExtent() - padding.left - padding.right;
    // n cells have n - 1 gaps, hence the extra spacing: 320 inside, cells of 100 and spacing 10
    // give 330 / 110 = 3. The small term keeps rounding from losing a column on an exact fit.
    cols = std::max(1, static_cast<int>(std::floor((inner + spacing.x) / (cellSize.x + spacing.x) + 1e-4f)));
}

float RecycledGrid::ContentExtent() const {
    const int rows = (itemCount + cols - 1) / cols;
    const float body = rows > 0 ? static_cast<float>(rows) * cellSize.y + static_cast<float>(rows - 1) * spacing.y : 0;
    return padding.top + body + padding.bottom;
}

Rect RecycledGrid::SlotRect(int index) const {
    const int c = index % cols, r = index / cols;
    return {padding.left + static_cast<float>(c) * (cellSize.x + spacing.x), padding.top + static_cast<float>(r) * (cellSize.y + spacing.y),
            cellSize.x, cellSize.y};
}

void RecycledGrid::VisibleRange(float from, float to, int& first, int& last) const {
    const float pitch = cellSize.y + spacing.y;
    if (pitch <= 0 || itemCount == 0) {
        first = 0;
        last = -1;
        return;
    }
    // A row is in view when it ends after `from` and begins before `to`.
    const int firstRow = std::max(0, static_cast<int>(std::floor((from - padding.top - cellSize.y) / pitch)) + 1);
    // With pitch 110, cells 100 high, no padding and a view from 110 to 310, firstRow is 1 and
    // lastRow 2.
    const int lastRow = static_cast<int>(std::ceil((to - padding.top) / pitch)) - 1;
    first = firstRow * cols;
    last = lastRow < 0 ? -1 : std::min(itemCount - 1, (lastRow + 1) * cols - 1);
}

}  // namespace engine
