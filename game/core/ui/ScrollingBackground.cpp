/*
 * Moves the image's uvRect by speed times frame time, so the pace does not depend on frame rate.
 */
#include "game/core/ui/ScrollingBackground.h"

#include "engine/core/Time.h"

void ScrollingBackground::Awake() { image = GetComponent<engine::RawImage>(); }

void ScrollingBackground::Update() {
    if (!image) return;
    image->uvRect.x += x * engine::Time::deltaTime;
    image->uvRect.y += y * engine::Time::deltaTime;
}
