/*
 * Sorts the child views by SortKey after the frame's updates and writes the result back as sibling
 * order.
 */
#include "game/cards/ui/VisualCardsHandler.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/cards/ui/CardVisual.h"

void VisualCardsHandler::LateUpdate() {
    std::vector<std::pair<long long, engine::GameObject*>> order;
    for (int i = 0; i < gameObject->childCount(); ++i) {
        engine::GameObject* child = gameObject->GetChild(i);
        const CardVisual* v = child->GetComponent<CardVisual>();
        order.emplace_back(v ? v->SortKey() : 0, child);
    }
    // Stable, so views with equal keys don't trade places between frames; children without a
    // CardVisual count as 0.
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // Going upwards, each move leaves the positions below i settled.
    for (int i = 0; i < static_cast<int>(order.size()); ++i)
        if (order[i].second->GetSiblingIndex() != i) order[i].second->SetSiblingIndex(i);
}
