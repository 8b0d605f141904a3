/*
 * Keeps a number within a range and lets left-button presses and drags choose it. A pointer
 * position becomes a fraction of the rect's width, then a value, and the setters all end in Set.
 * Set stores the value and moves the fill and handle anchors before it tells listeners, so they
 * see a slider already up to date.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {

void Slider::Start() { UpdateVisuals(); }

float Slider::normalizedValue() const {
    // Avoids dividing by zero on an empty range. A reversed range still works: min 10, max 0,
    // current 2 gives -8 / -10 = 0.8.
    if (maxValue == minValue) return 0;
    return std::clamp((current - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float n) { SetValue(minValue + (maxValue - minValue) * std::clamp(n, 0.0f, 1.0f)); }
void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::Set(float v, bool notify) {
    v = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
    if (wholeNumbers) v = std::round(v);
    // An unchanged value stops here, so a listener that sets the same value again does not loop.
    if (v == current) return;
    current = v;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(current);
}

void Slider::UpdateVisuals() {
    const float n = normalizedValue();
    if (fillRect) {
        fillRect->anchorMin = {0, fillRect->anchorMin.y};
        fillRect->anchorMax = {n, fillRect->anchorMax.y};
    }
    if (handleRect) {
        handleRect->anchorMin = {n, handleRect->anchorMin.y};
        handleRect->anchorMax = {n, handleRect->anchorMax.y};
    }
}

void Slider::FromPointer(Vector2 canvasPoint) {
    auto* rt = RectTransform::Of(gameObject);
    if (!rt) return;
    const Vector2 local = rt->CanvasToLocal(canvasPoint);
    const Rect r = rt->rect();
    if (r.width <= 0) return;
    SetNormalizedValue((local.x - r.x) / r.width);
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (e.button == PointerEventData::Left && IsInteractable()) FromPointer(e.position);
}

void Slider::OnBeginDrag(PointerEventData&) {}

void Slider::OnDrag(PointerEventData& e) {
    if (e.button == PointerEventData::Left && IsInteractable()) FromPointer(e.position);
}

}  // namespace engine
