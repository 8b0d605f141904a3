/*
 * Turns pointer events into state that others can poll: the handlers set ButtonPressed, and Update
 * derives the down and up flags from currentPressTime.
 */
#include "game/core/ui/UIButton.h"

#include "engine/anim/TransformTweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

void UIButton::Awake() {
    button = GetComponent<engine::Button>();
    if (button) button->onClick.AddListener([this] { PlaySound(); });
}

void UIButton::PlaySound() {
    if (playAudio && playButtonSound) playButtonSound();
}

void UIButton::OnPointerDown(engine::PointerEventData&) {
    ButtonPressed = true;
    if (playAnimation) engine::TransformTweens::Scale(transform(), 0.85f, 0.05f)->SetUpdate(true);
}

void UIButton::OnPointerUp(engine::PointerEventData&) {
    ButtonPressed = false;
    ButtonDown = false;
    if (playAnimation) engine::TransformTweens::Scale(transform(), 1.0f, 0.15f)->SetEase(engine::Ease::OutBack).SetUpdate(true);
}

void UIButton::Update() {
    if (ButtonPressed) {
        // With frames of 0.02 s, the first pressed Update sees 0 and sets this true; the next sees
        // 0.02 and clears it.
        ButtonDown = currentPressTime == 0;
        currentPressTime += engine::Time::deltaTime;
        if (currentPressTime > maxPressTime) currentPressTime = maxPressTime;
    } else {
        // True for one Update after a release, because the next line zeroes the time.
        ButtonUp = currentPressTime > 0;
        currentPressTime = 0;
    }
}
