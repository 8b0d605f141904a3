#pragma once
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace engine {

class GameObject;

// A UI rectangle placed inside its parent's: anchors (0..1 of the parent) where its corners attach,
// a pivot (0..1 of itself) that positions and rotations refer to, the pivot's offset from the anchor
// point, and the size beyond the anchored span. Canvas units: origin at the bottom left, y up. A root
// rect lays out inside the whole reference canvas.
class RectTransform : public Transform {
public:
    explicit RectTransform(GameObject* owner) : Transform(owner) {}

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{};
    Vector2 sizeDelta{100, 100};

    // The rectangle in its own space, relative to the pivot.
    Rect rect() const;
    Vector2 size() const;
    // Edges relative to the anchor corners (the inspector's left/bottom and right/top).
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void SetOffsetMin(Vector2 value);
    void SetOffsetMax(Vector2 value);
    void SetSize(Vector2 size);  // keeps the anchors
    // Anchors and offsets that fill the parent.
    void Stretch();

    // Brings localPosition up to date with the anchors; a direct write to localPosition since the
    // last update moves anchoredPosition by the same amount.
    void Sync();
    // Canvas-space corners: bottom left, top left, top right, bottom right.
    void GetWorldCorners(Vector2 out[4]);
    // The axis-aligned canvas box around those corners.
    Rect CanvasBounds();
    bool ContainsCanvasPoint(Vector2 p);
    // A point of its own space in canvas space; the chain must be synced (GetWorldCorners does it).
    Vector2 LocalToCanvas(Vector2 local) const;
    Vector2 CanvasToLocal(Vector2 canvasPoint);

    static RectTransform* Of(const GameObject* go);
    static RectTransform* Ensure(GameObject* go);

private:
    Rect ParentRect() const;
    Vector2 syncedLocal{};
    bool synced = false;
};

}  // namespace engine
