#pragma once
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

// A pressable widget: onClick runs when a press is released over it, unless it turned into a drag.
class Button : public Selectable, public IPointerClickHandler {
public:
    UIEvent<> onClick;
    void OnPointerClick(PointerEventData& e) override;
    // Clicks from code (scripted runs, keyboard shortcuts), with the same interactable check.
    void Press();
};

}  // namespace engine
