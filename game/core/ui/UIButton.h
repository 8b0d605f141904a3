#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/ui/Button.h"

// Sits next to a button and tells others whether it is held, just pressed or just released.
class UIButton : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
public:
    bool ButtonPressed = false;
    bool ButtonDown = false;
    bool ButtonUp = false;
    float currentPressTime = 0;
    float maxPressTime = 2;
    engine::Button* button = nullptr;
    bool playAudio = true;
    bool playAnimation = true;

    // Where the audio front plugs in: plays the button-pressed sound once.
    static inline std::function<void()> playButtonSound;

    void Awake() override;
    void Update() override;
    void PlaySound();
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
};
