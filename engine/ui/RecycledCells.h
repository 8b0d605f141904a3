#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"

namespace engine {

// The content of a scroll view shown through a small pool of cell objects: only the data indexes in
// view have a cell, and a cell that scrolls out is re-bound to an index that scrolls in. The pool grows
// to what the view can show at once and then stays. Put it beside the ScrollRect; it sizes the content
// and places the cells itself (no layout group on the content).
class RecycledCells : public Component {
public:
    // Builds one cell under `content`; the view places and sizes it.
    using MakeCell = std::function<GameObject*(GameObject* content)>;
    // Shows data `index` on `cell` (a fresh cell, or one that showed another index before).
    using BindCell = std::function<void(GameObject* cell, int index)>;

    ScrollRect* scrollRect = nullptr;  // found on the object when not set
    MakeCell makeCell;
    BindCell bindCell;
    RectOffset padding;

    void Awake() override;
    // Keeps the cells on what the content shows after this frame's drags and glides.
    void LateUpdate() override;

    // A new number of items: the content is resized, the scroll position clamped, every shown cell bound again.
    void ReloadData(int count);
    // The same items changed: every shown cell is bound again.
    void RefreshCells();
    // Brings item `index` to the top (or left) edge of the view, as far as the content allows.
    void ScrollToIndex(int index);

    int count() const { return itemCount; }
    int poolSize() const { return static_cast<int>(pool.size()); }
    // The cell showing `index`, null when that item is out of view.
    GameObject* CellFor(int index) const;
    // The shown items, in index order.
    std::vector<int> VisibleIndexes() const;
    // How many times a cell was bound (tests and benchmarks read it).
    int binds = 0;

protected:
    // Called on a reload, before anything is placed: precompute what the slots need.
    virtual void Prepare() {}
    // The content's length along the scroll axis, padding included.
    virtual float ContentExtent() const = 0;
    // An item's place in the content: x right and y down from its top left corner.
    virtual Rect SlotRect(int index) const = 0;
    // The items that overlap [from, to) along the scroll axis (first > last when none).
    virtual void VisibleRange(float from, float to, int& first, int& last) const = 0;
    virtual bool scrollsVertically() const { return true; }
    // The content's size across the scroll axis (the width of a vertical list).
    float CrossExtent() const;
    int itemCount = 0;

private:
    struct Slot {
        Handle<GameObject> cell;
        int index = -1;  // -1: free
    };
    void Configure();
    void Refresh(bool rebindAll);
    void Place(GameObject* cell, int index);
    std::vector<Slot> pool;
    bool configured = false;
};

}  // namespace engine
