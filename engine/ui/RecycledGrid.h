#pragma once
#include "engine/ui/RecycledCells.h"

namespace engine {

// A recycled grid: rows of equal cells from the top left, scrolled vertically; every cell is bound on
// its own, and the cells of a last row past the end are hidden.
class RecycledGrid : public RecycledCells {
public:
    Vector2 cellSize{100, 100};
    Vector2 spacing{};
    // 0: as many as fit across the view.
    int columns = 0;
    int columnCount() const { return cols; }

protected:
    void Prepare() override;
    float ContentExtent() const override;
    Rect SlotRect(int index) const override;
    void VisibleRange(float from, float to, int& first, int& last) const override;

private:
    int cols = 1;
};

}  // namespace engine
