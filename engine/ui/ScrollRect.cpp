/*
 * Scrolls by shifting the content's anchored position, with the place computed afresh from the
 * canvas bounds of view and content instead of being stored. Dragging, the wheel, the setters and
 * the glide all work out a target offset and pass it to MoveTo, which clamps it, moves the content
 * and reports the change. Update measures the speed while a drag lasts and, with inertia on,
 * spends it as a glide afterwards.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UISystem.h"

namespace engine {
namespace {
// Speeds below this (units a second) count as stopped.
constexpr float REST_SPEED = 1;
}  // namespace

void ScrollRect::Awake() {
    RectTransform::Ensure(gameObject);
    UISystem::EnsureBound();
}

RectTransform* ScrollRect::viewRect() const { return viewport ? viewport : RectTransform::Of(gameObject); }

// Falls back to 1 without a parent or at a scale near zero, since callers divide by the result.
float ScrollRect::ContentScale() const {
    Transform* p = content ? content->parent() : nullptr;
    const float s = p ? p->lossyScale().x : 1;
    return std::abs(s) > 1e-6f ? std::abs(s) : 1;
}

// Needs `content` and a view rect; the callers test for both first. At a parent scale of 2, a view
// 400 canvas units wide comes out as 200.
void ScrollRect::Bounds(Rect& view, Rect& contentRect) {
    const float s = ContentScale();
    const Rect v = viewRect()->CanvasBounds();
    const Rect c = content->CanvasBounds();
    view = {v.x / s, v.y / s, v.width / s, v.height / s};
    contentRect = {c.x / s, c.y / s, c.width / s, c.height / s};
}

Vector2 ScrollRect::viewSize() {
    if (!content || !viewRect()) return {};
    Rect v, c;
    Bounds(v, c);
    return {v.width, v.height};
}

Vector2 ScrollRect::contentSize() {
    if (!content || !viewRect()) return {};
    Rect v, c;
    Bounds(v, c);
    return {c.width, c.height};
}

Vector2 ScrollRect::scrollOffset() {
    if (!content || !viewRect()) return {};
    Rect v, c;
    Bounds(v, c);
    // The y offset compares top edges: a content top at 400 over a view top at 300 gives 100.
    return {v.x - c.x, (c.y + c.height) - (v.y + v.height)};
}

Vector2 ScrollRect::MaxOffset() {
    if (!content || !viewRect()) return {};
    Rect v, c;
    Bounds(v, c);
    return {std::max(0.0f, c.width - v.width), std::max(0.0f, c.height - v.height)};
}

void ScrollRect::MoveTo(Vector2 target, bool notify) {
    if (!content) return;
    const Vector2 max = MaxOffset();
    const Vector2 now = scrollOffset();
    if (!horizontal) target.x = now.x;
    if (!vertical) target.y = now.y;
    // A scrolling axis always rests inside the view; a fixed one is left where the layout put it.
    if (horizontal) target.x = std::clamp(target.x, 0.0f, max.x);
    if (vertical) target.y = std::clamp(target.y, 0.0f, max.y);
    const Vector2 d = target - now;
    if (d.x == 0 && d.y == 0) return;
    // A larger x offset moves the content left and a larger y offset moves it up, hence the
    // opposite signs.
    content->anchoredPosition += Vector2{-d.x, d.y};
    if (!notify) return;
    const Vector2 n = normalizedPosition();
    if (n == lastReported) return;
    // Stored before the event fires, so a handler that scrolls to the same place again does not
    // set off another report. The starting value of (-1, -1) lies outside the range, so the first
    // move is reported.
    lastReported = n;
    onValueChanged.Invoke(n);
}

void ScrollRect::SetScrollOffset(Vector2 offset) { MoveTo(offset, true); }

// Passing the current offset is enough, because MoveTo pulls it into range.
void ScrollRect::Clamp() { MoveTo(scrollOffset(), true); }

Vector2 ScrollRect::normalizedPosition() {
    const Vector2 max = MaxOffset(), o = scrollOffset();
    // y is flipped: an offset of 100 out of 400 gives 0.75.
    return {max.x > 0 ? std::clamp(o.x / max.x, 0.0f, 1.0f) : 0.0f, max.y > 0 ? 1 - std::clamp(o.y / max.y, 0.0f, 1.0f) : 1.0f};
}

void ScrollRect::SetNormalizedPosition(Vector2 value) {
    const Vector2 max = MaxOffset();
    MoveTo({std::clamp(value.x, 0.0f, 1.0f) * max.x, (1 - std::clamp(value.y, 0.0f, 1.0f)) * max.y}, true);
}

void ScrollRect::SetVerticalNormalizedPosition(float value) { SetNormalizedPosition({horizontalNormalizedPosition(), value}); }

void ScrollRect::SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition({value, verticalNormalizedPosition()}); }

void ScrollRect::Update() {
    if (!content || !viewRect()) return;
    const float dt = Time::unscaledDeltaTime;
    // A finger put down on a gliding list stops it.
    if (!isDragging && Input::GetMouseButtonDown(0) && viewRect()->ContainsCanvasPoint(Input::pointerPosition)) StopMovement();
    Vector2 offset = scrollOffset();
    if (isDragging) {
        if (dt > 0) {
            const Vector2 measured = (offset - lastOffset) / dt;
            // Blending evens out jerky pointer steps. At a dt of 0.02 the speed goes a fifth of
            // the way to the measured one, so from rest a step of 10 units (500 a second) gives
            // 100.
            velocity = Vector2::Lerp(velocity, measured, std::min(1.0f, dt * 10));
        }
    } else if (inertia && (velocity.x != 0 || velocity.y != 0) && dt > 0) {
        const Vector2 max = MaxOffset();
        offset += velocity * dt;
        // The power makes the slowdown independent of frame rate: two frames of half a second keep
        // as much speed as one of a full second.
        const float keep = std::pow(decelerationRate, dt);
        velocity = velocity * keep;
        // Running into an end stops the glide on that axis.
        if (offset.x <= 0 || offset.x >= max.x || !horizontal) velocity.x = 0;
        if (offset.y <= 0 || offset.y >= max.y || !vertical) velocity.y = 0;
        if (std::abs(velocity.x) < REST_SPEED) velocity.x = 0;
        if (std::abs(velocity.y) < REST_SPEED) velocity.y = 0;
    }
    // Runs even with no glide, so content whose size changed is brought back into range here.
    MoveTo(offset, true);
    // Read back after clamping, so the next measurement covers only real movement.
    lastOffset = scrollOffset();
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (e.button != PointerEventData::Left || !content) return;
    isDragging = true;
    velocity = {};
    lastOffset = scrollOffset();
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!isDragging || e.button != PointerEventData::Left) return;
    // Follows the pointer's steps rather than its distance from the start, so turning back at an end
    // moves the content at once.
    const Vector2 d = e.delta / ContentScale();
    MoveTo(scrollOffset() + Vector2{-d.x, d.y}, true);
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
    if (e.button != PointerEventData::Left) return;
    isDragging = false;
    // With inertia on, the speed is kept for Update to glide with.
    if (!inertia) velocity = {};
}

void ScrollRect::OnScroll(PointerEventData& e) {
    if (!content) return;
    StopMovement();
    Vector2 d = e.scrollDelta * scrollSensitivity / ContentScale();
    // A sideways-only view takes the vertical wheel: wheel down gives a negative y, which becomes
    // a positive x and scrolls right.
    if (!vertical && horizontal && d.x == 0) d.x = -d.y;
    MoveTo(scrollOffset() + Vector2{d.x, -d.y}, true);
}

}  // namespace engine
