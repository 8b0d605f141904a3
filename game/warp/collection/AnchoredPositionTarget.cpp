/*
 * Writes an animated value to one axis of the anchored position; property names other than these
 * change nothing.
 */
#include "game/warp/collection/AnchoredPositionTarget.h"

#include "engine/ui/RectTransform.h"

void AnchoredPositionTarget::SetAnimatedProperty(const std::string& property, float value) {
    auto* rt = engine::RectTransform::Of(gameObject);
    if (!rt) return;
    if (property == "x") rt->anchoredPosition.x = value;
    if (property == "y") rt->anchoredPosition.y = value;
}
