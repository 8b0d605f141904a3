#pragma once
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"

// A button whose tappable area is not cut by the masks above it.
class IgnoreMaskingUI : public engine::Button, public engine::IRaycastFilter {
public:
    bool IgnoresMasks() const override { return true; }
};
