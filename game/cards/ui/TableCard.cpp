/*
 * Turns pointer events into dragging and selection for one card, whose game state stays in the
 * deck's table and is looked up by id. The drag handlers only record the pointer and flags; Update
 * does the moving. A release asks the row or the deck to change the selection, then reads the
 * model again to place the card. The events raised along the way tell the row and other
 * subscribers what happened.
 */
#include "game/cards/ui/TableCard.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/cards/BalatroGameManager.h"
#include "game/cards/ui/CardTableView.h"
#include "game/cards/ui/CardVisual.h"
#include "game/cards/ui/HorizontalCardHolder.h"
#include "game/cards/ui/SellZone.h"
#include "game/core/ui/UiBuilder.h"

using engine::Vector2;

// Null when there is no table or the lookup finds no card, so callers check it each time.
Card* TableCard::Model() const { return table ? table->deck().table.Get(id) : nullptr; }

bool TableCard::Selected() const {
    const Card* c = Model();
    return c && c->selected;
}

// Read from the hierarchy (card, slot, row), so it stays right after a card is moved to another
// slot.
HorizontalCardHolder* TableCard::Row() const {
    engine::GameObject* slot = gameObject->parent();
    return slot && slot->parent() ? slot->parent()->GetComponent<HorizontalCardHolder>() : nullptr;
}

int TableCard::SiblingAmount() const {
    engine::GameObject* slot = gameObject->parent();
    if (!slot || slot->tag != "Slot" || !slot->parent()) return 0;
    return slot->parent()->childCount() - 1;
}

int TableCard::ParentIndex() const {
    engine::GameObject* slot = gameObject->parent();
    if (!slot || slot->tag != "Slot") return 0;
    return slot->GetSiblingIndex();
}

// With five slots the amount is 4, so slot 2 gives 0.5 and slot 4 gives 1. A lone card gives 0
// instead of dividing by zero.
float TableCard::NormalizedPosition() const {
    const int amount = SiblingAmount();
    if (amount <= 0) return 0;
    return static_cast<float>(ParentIndex()) / static_cast<float>(amount);
}

Vector2 TableCard::CanvasPosition() const {
    const engine::Rect r = engine::RectTransform::Of(gameObject)->CanvasBounds();
    return {r.x + r.width / 2, r.y + r.height / 2};
}

Vector2 TableCard::SlotCentre() const {
    engine::GameObject* slot = gameObject->parent();
    const engine::Rect r = engine::RectTransform::Of(slot)->CanvasBounds();
    return {r.x + r.width / 2, r.y + r.height / 2};
}

// Needs a parent slot, and counts on the card being anchored at its centre: for a slot centred at
// (200, 50), the point (230, 60) becomes the offset (30, 10).
void TableCard::SetCanvasPosition(Vector2 p) {
    auto* rt = engine::RectTransform::Of(gameObject);
    rt->anchoredPosition = p - SlotCentre();
}

void TableCard::ResetInSlot() {
    // Recorded here so that Update sees no difference left and does not place the card again.
    shownSelected = Selected();
    engine::RectTransform::Of(gameObject)->anchoredPosition = {0, shownSelected ? selectionOffset : 0};
}

void TableCard::Deselect() {
    Card* c = Model();
    if (!c || !c->selected) {
        engine::Log::Info(" not selected");
        return;
    }
    table->deck().RemoveSelectedCard(id, c->isFree ? "horizontal holder IsFree" : "horizontal holder not IsFree");
    ResetInSlot();
    if (c->normalCard()) {
        engine::Log::Info(" normal card");
        return;
    }
    if (cardVisual) cardVisual->DisableShopJoker();
}

void TableCard::Update() {
    if (!table) return;
    const Card* c = Model();
    // A card without a model or already discarded may lie outside the canvas, so it is not
    // clamped.
    const bool parked = !c || c->isDiscard;
    Vector2 p = CanvasPosition();
    if (!parked) {
        const Vector2 clamped{std::clamp(p.x, 0.0f, UiBuilder::WIDTH), std::clamp(p.y, 0.0f, UiBuilder::HEIGHT)};
        if (clamped.x != p.x || clamped.y != p.y) SetCanvasPosition(clamped);
        p = clamped;
    }
    if (isDragging) {
        const Vector2 target = pointer - offset;
        const Vector2 delta = target - p;
        const float distance = delta.Magnitude();
        const float dt = engine::Time::deltaTime;
        if (distance > 0.00001f && dt > 0) {
            // Capped so the card trails a fast pointer but never overshoots. With a limit of 1000
            // and a 0.02 s frame, 50 units away would need 2500 and moves 20; 10 units away needs
            // 500 and arrives exactly.
            const float speed = std::min(moveSpeedLimit, distance / dt);
            SetCanvasPosition(p + delta * (1.0f / distance) * (speed * dt));
        }
        // Leaving here keeps a selection change from pulling the card out of the drag; it shows
        // once the drag ends.
        return;
    }
    // The model decides selection (it may refuse one); the card rises or settles when it changes.
    if (Selected() != shownSelected) ResetInSlot();
}

void TableCard::LateUpdate() {
    // The flag outlives the drag until this point in the frame, so a pointer release handled
    // before it still counts as a drag and not as a tap.
    if (wasDragged && !isDragging && dragEndFrame >= 0 && engine::Time::frameCount >= dragEndFrame) {
        wasDragged = false;
        dragEndFrame = -1;
    }
}

void TableCard::OnDestroy() {
    if (cardVisual) engine::Destroy(cardVisual->gameObject);
}

void TableCard::OnDrag(engine::PointerEventData& e) { pointer = e.position; }

void TableCard::OnBeginDrag(engine::PointerEventData& e) {
    if (e.button != engine::PointerEventData::Left) return;
    BeginDragEvent.Invoke(this);
    pointer = e.position;
    // Where the card was grabbed, measured from its centre, so it does not jump to centre itself
    // on the pointer.
    offset = e.position - CanvasPosition();
    isDragging = true;
    wasDragged = true;
    // Otherwise the dragged card would catch the pointer itself and the sell zone beneath could
    // not see it hovering.
    if (imageComponent) imageComponent->raycastTarget = false;
}

void TableCard::OnEndDrag(engine::PointerEventData&) {
    // Drags begun with another button never set the flag and end here.
    if (!isDragging) return;
    EndDragEvent.Invoke(this);
    isDragging = false;
    if (imageComponent) imageComponent->raycastTarget = true;
    dragEndFrame = engine::Time::frameCount;
    // A drop on the sell zone sells an owned joker through the shop; any other card goes back to its row.
    if (SellZone* zone = SellZone::Instance; zone && zone->IsHovering() && table) table->DropOnSellZone(id);
}

void TableCard::OnPointerEnter(engine::PointerEventData&) {
    isHovering = true;
    PointerEnterEvent.Invoke(this);
}

void TableCard::OnPointerExit(engine::PointerEventData&) {
    isHovering = false;
    PointerExitEvent.Invoke(this);
}

void TableCard::OnPointerDown(engine::PointerEventData& e) {
    if (e.button != engine::PointerEventData::Left) return;
    PointerDownEvent.Invoke(this);
    pointerDownTime = engine::Time::time;
}

void TableCard::OnPointerUp(engine::PointerEventData& e) {
    if (e.button != engine::PointerEventData::Left || !table) return;
    DeckManager& deck = table->deck();
    Card* c = Model();
    if (!c) return;
    // While the deck refuses selection, a release can only deselect; it returns before the
    // pointer-up event, so subscribers hear nothing.
    if (!deck.CanSelectCard()) {
        c->selected = false;
        deck.RemoveSelectedCard(id, "card,cs");
        ResetInSlot();
        return;
    }
    pointerUpTime = engine::Time::time;
    const bool longPress = pointerUpTime - pointerDownTime > LONG_PRESS;
    // Sent for long presses and drags too, although neither goes on to change the selection.
    PointerUpEvent.Invoke(this, longPress);
    if (longPress || wasDragged) return;
    // Tapping a playing card closes what another card's long press opened.
    if (c->normalCard()) table->HideDescriptions();
    const bool nowSelected = !c->selected;
    if (HorizontalCardHolder* row = Row()) row->OnCardSelected(this, nowSelected);
    else if (nowSelected) deck.AddSelectedCard(id);
    else deck.RemoveSelectedCard(id, c->isFree ? "horizontal holder IsFree" : "horizontal holder not IsFree");
    // The deck may have refused the request, so the sound and event follow the model, not
    // nowSelected.
    const bool selected = Selected();
    table->PlaySound(selected ? "CardSelect" : "CardDeselect");
    ResetInSlot();
    SelectEvent.Invoke(this, selected);
}
