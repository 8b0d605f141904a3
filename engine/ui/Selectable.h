#pragma once
#include "engine/core/Math.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"

namespace engine {

// Base of the widgets a player presses: interactable (also through the canvas groups above), with
// a colour tint on its target graphic for normal, hovered, pressed and disabled.
class Selectable : public Component,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler {
public:
    bool interactable = true;
    Graphic* targetGraphic = nullptr;  // found on the object when it wakes, when not set
    Color normalColor = Color::White();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    void Awake() override;
    void Update() override;
    bool IsInteractable() const;
    bool isPointerInside() const { return hovered; }
    bool isPointerDown() const { return down; }

    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;

protected:
    void ApplyTint();

private:
    bool hovered = false;
    bool down = false;
};

}  // namespace engine
