/*
 * Records both control groups' anchors and positions at Start, then swaps them on each toggle; a
 * toggle before Start would apply empty placements.
 */
#include "game/arcade/fruit/PlayerHandHelper.h"

#include "game/core/ui/UiTweens.h"

PlayerHandHelper::Placement PlayerHandHelper::Read(const engine::RectTransform* rt) { return {rt->anchorMin, rt->anchorMax, rt->anchoredPosition}; }

void PlayerHandHelper::Apply(engine::RectTransform* rt, const Placement& p) {
    rt->anchorMin = p.anchorMin;
    rt->anchorMax = p.anchorMax;
    rt->anchoredPosition = p.position;
}

void PlayerHandHelper::Start() {
    if (leftControls) leftStart = Read(leftControls);
    if (rightControls) rightStart = Read(rightControls);
    leftHanded = false;
}

void PlayerHandHelper::ToggleHandMode() {
    if (!leftControls || !rightControls) return;
    leftHanded = !leftHanded;
    // Both sides are set from the recorded placements, not from where they are now, so repeated
    // toggles cannot drift.
    Apply(leftControls, leftHanded ? rightStart : leftStart);
    Apply(rightControls, leftHanded ? leftStart : rightStart);
    if (switchKnob) UiTweens::AnchoredX(switchKnob, leftHanded ? 10.0f : 38.0f, 0.2f)->SetUpdate(true);
}
