#pragma once
#include "engine/core/Component.h"
#include "game/core/ui/UIButton.h"

// Reads the on-screen buttons (or the keys, with keyboardInput) into the hand's direction and drops.
class SuikaPlayerInput : public engine::Component {
public:
    static SuikaPlayerInput* Instance;
    static inline int inputX = 0;

    UIButton* moveLeftButton = nullptr;
    UIButton* moveRightButton = nullptr;
    UIButton* dropButton = nullptr;
    bool keyboardInput = false;

    void Awake() override;
    void OnDestroy() override;
    // After the buttons' own Update, so a press of a single frame is seen.
    void LateUpdate() override;
};
