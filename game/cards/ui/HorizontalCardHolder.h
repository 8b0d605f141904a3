#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "game/cards/CardTypes.h"

class CardTableView;
class TableCard;

// A row of card slots laid out side by side: it holds the cards the table view spawned into it (by
// handle), forwards their selection to the model, and lets the player reorder them by dragging.
// Reordering moves slots only; no game list changes.
class HorizontalCardHolder : public engine::Component {
public:
    CardZone zone = CardZone::Hand;
    engine::Handle<CardTableView> table;
    engine::Handle<TableCard> selectedCard;  // being dragged
    engine::Handle<TableCard> hoveredCard;
    // Every card spawned into this row, in spawn order; moved or destroyed ones stay listed.
    std::vector<engine::Handle<TableCard>> cards;
    bool isCrossing = false;
    bool tweenCardReturn = true;
    engine::Vector2 cardSize{72, 100};
    float gap = 6;
    // Debug builds only: Delete over a hovered card takes it off the table through the model.
    bool allowDelete = false;

    // A new empty slot (tagged "Slot") at the end of the row.
    engine::GameObject* CreateSlot();
    void Register(TableCard* card);
    void OnCardSelected(TableCard* card, bool selected);
    // Views drawn in slot order after a wait.
    engine::Routine Frame();
    void UpdateIndices();
    // Slot i's centre on the row, in the row's own units from its bottom left.
    engine::Vector2 SlotPosition(int index, int count) const;

    void Update() override;
    void LateUpdate() override;

private:
    void BeginDrag(TableCard* card);
    void EndDrag(TableCard* card);
    void Swap(TableCard* dragged, TableCard* other);
};
