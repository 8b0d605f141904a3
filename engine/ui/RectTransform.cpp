/*
 * Works out a rectangle's size and position from its anchors, pivot and offsets, and maps points
 * between it and the canvas. Sizes are computed on demand by climbing the parents: size() asks
 * ParentRect(), which asks the parent's rect(), which asks its size(). Positions are stored in
 * localPosition instead, so Sync() has to run along the chain before a canvas conversion;
 * GetWorldCorners() does that, and the bounds, hit test and CanvasToLocal go through it.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include <cmath>
#include <vector>

#include "engine/core/CachedCast.h"
#include "engine/core/GameObject.h"
#include "engine/render/Draw.h"

namespace engine {

// Every UI walk asks this of every object, so the cast is answered from a table by type.
RectTransform* RectTransform::Of(const GameObject* go) { return go ? CachedCast<RectTransform>(go->transform()) : nullptr; }

RectTransform* RectTransform::Ensure(GameObject* go) {
    if (auto* rt = Of(go)) return rt;
    return go->UseTransform<RectTransform>();
}

// A parent that is not a RectTransform counts as no parent. The canvas rect then starts at 0, 0,
// while a parent's rect starts at minus its pivot share.
Rect RectTransform::ParentRect() const {
    if (auto* p = CachedCast<RectTransform>(parent())) return p->rect();
    return {0, 0, ReferenceCanvas::width, ReferenceCanvas::height};
}

Vector2 RectTransform::size() const {
    const Rect pr = ParentRect();
    // Anchors that coincide leave sizeDelta as the whole size. A parent 400 wide with anchors 0.25
    // to 0.75 and sizeDelta.x -20 gives 200 - 20 = 180.
    return {pr.width * (anchorMax.x - anchorMin.x) + sizeDelta.x, pr.height * (anchorMax.y - anchorMin.y) + sizeDelta.y};
}

Rect RectTransform::rect() const {
    const Vector2 s = size();
    return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

Vector2 RectTransform::offsetMin() const {
    const Vector2 s = size();
    return anchoredPosition - Vector2{s.x * pivot.x, s.y * pivot.y};
}
Vector2 RectTransform::offsetMax() const {
    const Vector2 s = size();
    return anchoredPosition + Vector2{s.x * (1 - pivot.x), s.y * (1 - pivot.y)};
}
void RectTransform::SetOffsetMin(Vector2 value) {
    const Vector2 d = value - offsetMin();
    // The opposite edge stays put: with pivot.x 0.25 and d.x 8 the width loses 8 and the pivot
    // moves 6, so the right edge shifts by 6 - 8 * 0.75 = 0.
    sizeDelta -= d;
    anchoredPosition += Vector2{d.x * (1 - pivot.x), d.y * (1 - pivot.y)};
}
void RectTransform::SetOffsetMax(Vector2 value) {
    const Vector2 d = value - offsetMax();
    sizeDelta += d;
    anchoredPosition += Vector2{d.x * pivot.x, d.y * pivot.y};
}

void RectTransform::SetSize(Vector2 s) {
    const Rect pr = ParentRect();
    sizeDelta = {s.x - pr.width * (anchorMax.x - anchorMin.x), s.y - pr.height * (anchorMax.y - anchorMin.y)};
}

void RectTransform::Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {0, 0};
    anchoredPosition = {0, 0};
}

void RectTransform::Sync() {
    // Has to come before localPosition is recomputed below, or a direct write to it would be lost.
    // The first call has nothing to compare with and overwrites it.
    if (synced && (localPosition.x != syncedLocal.x || localPosition.y != syncedLocal.y))
        anchoredPosition += Vector2{localPosition.x - syncedLocal.x, localPosition.y - syncedLocal.y};
    const Rect pr = ParentRect();
    const Vector2 s = size();
    (void)s;
    // The anchor point lies between the anchors at the pivot's fraction: anchors 0.2 and 0.6 with
    // pivot 0.5 give 0.4 of the parent.
    const float ax = anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x;
    const float ay = anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y;
    localPosition.x = pr.x + pr.width * ax + anchoredPosition.x;
    localPosition.y = pr.y + pr.height * ay + anchoredPosition.y;
    syncedLocal = {localPosition.x, localPosition.y};
    synced = true;
}

void RectTransform::GetWorldCorners(Vector2 out[4]) {
    std::vector<RectTransform*> chain;
    for (Transform* t = this; t; t = t->parent())
        if (auto* rt = CachedCast<RectTransform>(t)) chain.push_back(rt);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->Sync();
    const Rect r = rect();
    const Vector2 local[4] = {{r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}};
    for (int i = 0; i < 4; ++i) out[i] = LocalToCanvas(local[i]);
}

Vector2 RectTransform::LocalToCanvas(Vector2 local) const {
    // Turning about x or y shows the rectangle edge-on by the cosine (a card flip).
    const float ry = localEulerAngles.y * Mathf::Deg2Rad, rx = localEulerAngles.x * Mathf::Deg2Rad;
    const float cx = ry == 0 ? 1.0f : std::cos(ry), cy = rx == 0 ? 1.0f : std::cos(rx);
    return TransformPoint({local.x * cx, local.y * cy});
}

Vector2 RectTransform::CanvasToLocal(Vector2 canvasPoint) {
    Vector2 c[4];
    GetWorldCorners(c);  // syncs the chain
    return InverseTransformPoint(canvasPoint);
}

bool RectTransform::ContainsCanvasPoint(Vector2 p) {
    Vector2 c[4];
    GetWorldCorners(c);
    // A point inside lies on the same side of all four edges. Either side is accepted, as
    // mirroring reverses the corner order, and a point on an edge gives 0 there and does not
    // decide.
    int sign = 0;
    for (int i = 0; i < 4; ++i) {
        const Vector2 a = c[i], b = c[(i + 1) % 4];
        const float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        const int s = cross > 1e-6f ? 1 : (cross < -1e-6f ? -1 : 0);
        if (s == 0) continue;
        if (sign == 0) sign = s;
        else if (s != sign) return false;
    }
    // A degenerate (zero-area) rect holds nothing.
    return sign != 0;
}

Rect RectTransform::CanvasBounds() {
    Vector2 c[4];
    GetWorldCorners(c);
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const Vector2& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace engine
