#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIEvent.h"

namespace engine {

// A scroll view: a content rect moved inside a viewport rect by dragging and the mouse wheel, kept
// inside the viewport (a content smaller than the view rests at its top left), gliding on after a
// fling. The viewport clips when it carries a Mask and takes the drags when it carries a graphic.
class ScrollRect : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler, public IScrollHandler {
public:
    RectTransform* content = nullptr;
    RectTransform* viewport = nullptr;  // its own rect when not set
    bool horizontal = false;
    bool vertical = true;
    bool inertia = true;
    // The share of the speed left after one second of gliding.
    float decelerationRate = 0.135f;
    // Canvas units per wheel notch.
    float scrollSensitivity = 40;
    // The normalized position, whenever the content moved.
    UIEvent<Vector2> onValueChanged;

    void Awake() override;
    void Update() override;

    // 0..1 on each axis: x 0 shows the left edge, y 1 shows the top edge (the resting place, also when
    // there is nothing to scroll).
    Vector2 normalizedPosition();
    void SetNormalizedPosition(Vector2 value);
    float verticalNormalizedPosition() { return normalizedPosition().y; }
    void SetVerticalNormalizedPosition(float value);
    float horizontalNormalizedPosition() { return normalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float value);

    // Of the scroll offset, a second.
    Vector2 velocity{};
    void StopMovement() { velocity = {}; }
    bool dragging() const { return isDragging; }

    // How far the content has moved from its resting place (top left on the view's top left): x to the
    // left, y upwards, in the units of the content's parent; 0 up to the content's size less the view's.
    // The recycled cells read it to know what shows.
    Vector2 scrollOffset();
    // Moves the content so that `offset` (as scrollOffset reports it) shows, clamped.
    void SetScrollOffset(Vector2 offset);
    // The viewport's size and the content's, in the same units.
    Vector2 viewSize();
    Vector2 contentSize();
    // Brings the content back inside the view now (after its size changed).
    void Clamp();

    RectTransform* viewRect() const;

    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;

private:
    // Content edges and view edges in the viewport's space.
    void Bounds(Rect& view, Rect& contentRect);
    Vector2 MaxOffset();
    void MoveTo(Vector2 offset, bool notify);
    float ContentScale() const;
    bool isDragging = false;
    Vector2 lastOffset{};
    Vector2 lastReported{-1, -1};
};

}  // namespace engine
