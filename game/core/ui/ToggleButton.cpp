/*
 * A click flips isOn, and Update repaints from that flag every frame, so code may also set isOn
 * directly.
 */
#include "game/core/ui/ToggleButton.h"

void ToggleButton::Awake() {
    button = GetComponent<engine::Button>();
    image = GetComponent<engine::Image>();
}

void ToggleButton::Start() {
    if (image) image->sprite = spriteDefault;
    if (button) button->onClick.AddListener([this] { isOn = !isOn; });
}

void ToggleButton::Update() {
    if (image) image->sprite = isOn ? spriteOn : spriteOff;
}
