#pragma once
#include "engine/core/Component.h"

// The long-lived holder of the ticket ad panel, so the card game and the main scene open the same one.
class TicketAdPanel : public engine::Component {
public:
    static inline TicketAdPanel* instance = nullptr;
    // Activate it to show the ticket ad panel; it holds the MiniGameTicketWatchAdPanel.
    engine::GameObject* adPanel = nullptr;

    void Start() override;
    void OnDestroy() override;
};
