#pragma once
#include <functional>
#include <vector>

#include "engine/ui/RecycledCells.h"

namespace engine {

// A recycled list: one item after another down (or across) the content, each of a fixed size or of
// the size a callback gives.
class RecycledList : public RecycledCells {
public:
    bool vertical = true;
    float cellSize = 100;
    // Per-item size along the scroll axis; cellSize when not set.
    std::function<float(int index)> sizeOfCell;
    float spacing = 0;

protected:
    void Prepare() override;
    float ContentExtent() const override;
    Rect SlotRect(int index) const override;
    void VisibleRange(float from, float to, int& first, int& last) const override;
    bool scrollsVertically() const override { return vertical; }

private:
    std::vector<float> starts;  // item i begins at starts[i]; starts[count] is the end of the last
    std::vector<float> sizes;
};

}  // namespace engine
