#pragma once
#include "engine/core/Component.h"

// The parent of every card view; it keeps them drawn in order: rows by their order, then slot order,
// with the views that draw on top (dragged, pressed, describing) last.
class VisualCardsHandler : public engine::Component {
public:
    static inline VisualCardsHandler* instance = nullptr;
    void Awake() override { instance = this; }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }
    void LateUpdate() override;
};
