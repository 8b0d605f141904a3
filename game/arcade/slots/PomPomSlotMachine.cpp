/*
 * Animates the mascot: Update sways it on a sine wave, HandsUpYay pulses its scale and swaps the
 * body sprite for a while, and the Look methods turn its head to preset angles.
 */
#include "game/arcade/slots/PomPomSlotMachine.h"

#include <cmath>

#include "engine/anim/TransformTweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"

void PomPomSlotMachine::Update() {
    // t is a phase in radians, not seconds: at a rotateSpeed of 4 a full sway takes 2 pi / 4,
    // about 1.57 seconds, and a rotateRange of 2.5 keeps it within 2.5 degrees either way.
    t += engine::Time::deltaTime * rotateSpeed;
    gameObject->transform()->localEulerAngles.z = rotateRange * std::sin(t);
}

void PomPomSlotMachine::HandsUpYay() {
    engine::Transform* self = gameObject->transform();
    engine::TransformTweens::Scale(self, 1.1f, 0.2f)->OnComplete([self] { engine::TransformTweens::Scale(self, 1.0f, 0.1f); });
    if (pompomBodyImage) pompomBodyImage->sprite = pompomBodyHandsUpSprite;
    StartCoroutine(HandsDown());
}

engine::Routine PomPomSlotMachine::HandsDown() {
    co_await engine::WaitForSeconds(HANDS_UP_SECONDS);
    if (pompomBodyImage) pompomBodyImage->sprite = pompomBodyNormalSprite;
}

void PomPomSlotMachine::Look(float z) {
    if (pompomHead) engine::TransformTweens::Rotate(pompomHead, {0, 0, z}, 0.1f);
}
void PomPomSlotMachine::LookUp() { Look(lookUpZ); }
void PomPomSlotMachine::LookMiddle() { Look(lookMiddleZ); }
void PomPomSlotMachine::LookDown() { Look(lookDownZ); }
