/*
 * Offsets the start position by two sines, the vertical at twice the horizontal rate, so x swings
 * once while y swings twice.
 */
#include "game/core/ui/UIMoveNumerEight.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

void UIMoveNumerEight::Awake() { startPosition = engine::RectTransform::Ensure(gameObject)->anchoredPosition; }

void UIMoveNumerEight::Update() {
    t += engine::Time::deltaTime * speed;
    engine::RectTransform::Of(gameObject)->anchoredPosition = startPosition + engine::Vector2{std::sin(t) * width, std::sin(2 * t) * height};
}
