#pragma once
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

// A value between min and max set by pressing or dragging along it (left to right); the fill and
// handle follow the value.
class Slider : public Selectable, public IDragHandler, public IBeginDragHandler {
public:
    float minValue = 0, maxValue = 1;
    bool wholeNumbers = false;
    RectTransform* fillRect = nullptr;
    RectTransform* handleRect = nullptr;
    UIEvent<float> onValueChanged;

    float value() const { return current; }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float n);

    void Start() override;
    void OnPointerDown(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;

private:
    void Set(float v, bool notify);
    void FromPointer(Vector2 canvasPoint);
    void UpdateVisuals();
    float current = 0;
};

}  // namespace engine
