#pragma once
#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"

// The drop area that sells an owned joker dropped on it; it only tracks the pointer over it, the drop
// itself is the dragged card's (it asks the shop, so money and the joker list change together).
class SellZone : public engine::Component,
                 public engine::IPointerEnterHandler,
                 public engine::IPointerExitHandler,
                 public engine::IPointerDownHandler,
                 public engine::IPointerUpHandler {
public:
    static inline SellZone* Instance = nullptr;
    bool isHovering = false;
    bool isTouching = false;

    bool IsHovering() const { return isHovering; }
    bool IsTouching() const { return isTouching; }

    void Awake() override { Instance = this; }
    void OnDestroy() override {
        if (Instance == this) Instance = nullptr;
    }
    void OnPointerEnter(engine::PointerEventData& e) override;
    void OnPointerExit(engine::PointerEventData& e) override;
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
};
