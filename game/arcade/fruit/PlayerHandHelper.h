#pragma once
#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"

// Swaps the move buttons and the drop button between the screen's two sides.
class PlayerHandHelper : public engine::Component {
public:
    engine::RectTransform* leftControls = nullptr;
    engine::RectTransform* rightControls = nullptr;
    engine::RectTransform* switchKnob = nullptr;
    bool leftHanded = false;

    void ToggleHandMode();
    void Start() override;

private:
    struct Placement {
        engine::Vector2 anchorMin, anchorMax, position;
    };
    static Placement Read(const engine::RectTransform* rt);
    static void Apply(engine::RectTransform* rt, const Placement& p);
    Placement leftStart{}, rightStart{};
};
