#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"

namespace engine {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
};

// Sizes a layout group asks of a child; components that know their natural size implement it.
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual float preferredWidth() = 0;
    virtual float preferredHeight() = 0;
};

// Per-child overrides for layout groups (negative: not set).
class LayoutElement : public Component, public ILayoutElement {
public:
    bool ignoreLayout = false;
    float prefWidth = -1, prefHeight = -1;
    float flexibleWidth = -1, flexibleHeight = -1;
    float preferredWidth() override { return prefWidth; }
    float preferredHeight() override { return prefHeight; }
};

// Places its active children. The UI system calls ApplyLayout before drawing; the work runs only when
// something it depends on changed (own size, children, their sizes). Subclasses override the four
// steps to place children themselves.
class LayoutGroup : public Component {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    void Awake() override;
    void OnEnable() override { SetDirty(); }
    void SetDirty() { dirty = true; }
    void ApplyLayout();
    // Forces a layout now (a test, or code that reads child positions at once).
    void ForceLayout();

    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    virtual void SetLayoutHorizontal() {}
    virtual void SetLayoutVertical() {}

    RectTransform* rectTransform() const { return RectTransform::Of(gameObject); }
    std::vector<RectTransform*> rectChildren() const;
    // The size a child asks for (a layout element's, a text's natural size, else its current size).
    static Vector2 PreferredSize(RectTransform* child);
    // What a group that controls a child's size starts it from before sharing out the spare room: the
    // preferred size, 0 on an axis nothing asks for (its current size would feed each layout into the next).
    static Vector2 ControlledSize(RectTransform* child);
    int layoutRuns = 0;

protected:
    // The group's own settings that a layout depends on; a change in them lays out again. Subclasses
    // with settings of their own add them after the base's.
    virtual void AppendSettings(std::vector<float>& out) const;
    // Puts a child with its top left corner at `topLeft` (from this rect's top left, y down) and a size.
    void PlaceChild(RectTransform* child, Vector2 topLeft, Vector2 size);
    float AlignX() const;
    float AlignY() const;

private:
    std::vector<float> Signature() const;
    std::vector<float> lastSignature;
    bool dirty = true;
};

// Children side by side (horizontal) or stacked from the top (vertical).
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childControlWidth = false, childControlHeight = false;
    bool childForceExpandWidth = false, childForceExpandHeight = false;
    bool reverseArrangement = false;
    void SetLayoutHorizontal() override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool isVertical) : vertical(isVertical) {}
    void AppendSettings(std::vector<float>& out) const override;

private:
    bool vertical;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

// Equal cells in rows from the top left, wrapped by column count (fixed, or as many as fit).
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
    Vector2 cellSize{100, 100};
    Vector2 spacing{};
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;
    void SetLayoutHorizontal() override;

protected:
    void AppendSettings(std::vector<float>& out) const override;
};

}  // namespace engine
