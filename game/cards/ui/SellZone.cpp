/*
 * Turns pointer events into a hover flag and a press flag, logging each change. TableCard reads
 * the hover flag when a drag ends to decide whether the drop goes to the sell zone.
 */
#include "game/cards/ui/SellZone.h"

#include "engine/core/Log.h"

void SellZone::OnPointerEnter(engine::PointerEventData&) {
    isHovering = true;
    engine::Log::Info("Pointer is hovering over the button.");
}

void SellZone::OnPointerExit(engine::PointerEventData&) {
    isHovering = false;
    engine::Log::Info("Pointer exited the button.");
}

void SellZone::OnPointerDown(engine::PointerEventData&) {
    isTouching = true;
    engine::Log::Info("Pointer is pressing the button.");
}

void SellZone::OnPointerUp(engine::PointerEventData&) {
    isTouching = false;
    engine::Log::Info("Pointer released the button.");
}
