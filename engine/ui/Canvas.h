#pragma once
#include "engine/core/Component.h"

namespace engine {

// The root of a UI tree drawn over the world on the reference canvas. Canvases draw by sorting order
// (later in the tree on ties); a nested canvas with overrideSorting draws as a root of its own.
class Canvas : public Component {
public:
    int sortingOrder = 0;
    bool overrideSorting = false;
    void Awake() override;
    // True when it draws as a root (no canvas above it, or it overrides sorting).
    bool isRootCanvas() const;
};

}  // namespace engine
