/*
 * Fits the row's width to its active buttons, and resets the scroll only when their instance IDs
 * differ from the list kept in fitted.
 */
#include "game/profile/ui/CharacterButtonRow.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

void CharacterButtonRow::LateUpdate() {
    std::vector<int> buttons;
    float width = 0;
    for (int i = 0; i < gameObject->childCount(); ++i) {
        engine::GameObject* child = gameObject->GetChild(i);
        auto* rect = engine::RectTransform::Of(child);
        if (!rect || !child->activeSelf() || child->IsDestroying()) continue;
        // Spacing goes between buttons only: three of width 100 with spacing 10 give 320.
        if (!buttons.empty()) width += spacing;
        width += rect->size().x;
        buttons.push_back(child->GetInstanceID());
    }
    if (buttons == fitted) return;
    fitted = std::move(buttons);
    auto* own = engine::RectTransform::Of(gameObject);
    own->sizeDelta.x = width;
    if (scroll) scroll->SetHorizontalNormalizedPosition(0);
}
