/*
 * Recomputes the children's places on a circle when enabled and in two of the layout passes.
 */
#include "game/core/ui/RadialLayoutGroup.h"

#include <cmath>

void RadialLayoutGroup::OnEnable() {
    LayoutGroup::OnEnable();
    CalculateRadial();
}

void RadialLayoutGroup::SetLayoutHorizontal() { CalculateRadial(); }
void RadialLayoutGroup::CalculateLayoutInputVertical() { CalculateRadial(); }

void RadialLayoutGroup::AppendSettings(std::vector<float>& out) const {
    LayoutGroup::AppendSettings(out);
    out.insert(out.end(), {fDistance, MinAngle, MaxAngle, StartAngle});
}

void RadialLayoutGroup::CalculateRadial() {
    auto children = rectChildren();
    const int n = static_cast<int>(children.size());
    // One child sits at the start angle; the spread divides by the gaps between children.
    const float step = n > 1 ? (MaxAngle - MinAngle) / static_cast<float>(n - 1) : 0;
    // With three children, StartAngle 0 and a spread of 0 to 180, the step is 90 and they sit at
    // 0, 90 and 180 degrees, counterclockwise from the right.
    for (int i = 0; i < n; ++i) {
        const float a = (StartAngle + static_cast<float>(i) * step) * engine::Mathf::Deg2Rad;
        engine::RectTransform* c = children[i];
        // Centring anchors and pivot makes anchoredPosition an offset from the middle of the
        // parent.
        c->anchorMin = c->anchorMax = c->pivot = {0.5f, 0.5f};
        c->anchoredPosition = engine::Vector2{std::cos(a), std::sin(a)} * fDistance;
    }
}
