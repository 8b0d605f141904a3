#pragma once
#include "engine/core/Component.h"

namespace engine {

// Fades a whole subtree (alpha multiplies down the tree) and switches its input on or off.
class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    // Starts a fresh chain: the groups above are not applied.
    bool ignoreParentGroups = false;
};

// Clips its own graphics and its children to its rectangle (a screen-aligned clip).
class Mask : public Component {
public:
    bool showMaskGraphic = true;
};

// A component beside a graphic that lets it take taps outside the masks above it (its own
// rectangle still counts).
class IRaycastFilter {
public:
    virtual ~IRaycastFilter() = default;
    virtual bool IgnoresMasks() const = 0;
};

}  // namespace engine
