/*
 * Spreads a row's slots evenly and lets a dragged card trade places with its neighbours. Events
 * hooked up in Register set the hovered and dragged cards, Update compares the dragged card's
 * centre with the others and reparents on a crossing, and LateUpdate places the slots again for
 * the current count. Selection is only passed on to the deck; the cards read the result back from
 * there.
 */
#include "game/cards/ui/HorizontalCardHolder.h"

#include <SDL.h>

#include <algorithm>

#include "engine/anim/Ease.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/cards/DeckManager.h"
#include "game/cards/ui/CardTableView.h"
#include "game/cards/ui/CardVisual.h"
#include "game/cards/ui/TableCard.h"
#include "game/core/ui/UiTweens.h"

// The child is created before counting, so the new slot is number n - 1 of n; the older slots make
// room in the next LateUpdate.
engine::GameObject* HorizontalCardHolder::CreateSlot() {
    engine::GameObject* slot = gameObject->CreateChild("Slot");
    slot->tag = "Slot";
    auto* rt = engine::RectTransform::Ensure(slot);
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->pivot = {0.5f, 0.5f};
    rt->sizeDelta = cardSize;
    const int n = gameObject->childCount();
    rt->anchoredPosition = SlotPosition(n - 1, n);
    return slot;
}

// The handlers hold a handle to the row, so an event from a card that outlives it does nothing.
// Register a card once: a second call would list it twice and run each handler twice.
void HorizontalCardHolder::Register(TableCard* card) {
    cards.push_back(engine::Handle<TableCard>(card));
    engine::Handle<HorizontalCardHolder> self(this);
    card->PointerEnterEvent.Subscribe([self](TableCard* c) {
        if (self) self->hoveredCard = engine::Handle<TableCard>(c);
    });
    card->PointerExitEvent.Subscribe([self](TableCard*) {
        if (self) self->hoveredCard = nullptr;
    });
    card->BeginDragEvent.Subscribe([self](TableCard* c) {
        if (self) self->BeginDrag(c);
    });
    card->EndDragEvent.Subscribe([self](TableCard* c) {
        if (self) self->EndDrag(c);
    });
}

void HorizontalCardHolder::OnCardSelected(TableCard* card, bool selected) {
    if (!table) return;
    DeckManager& deck = table->deck();
    if (selected) {
        deck.AddSelectedCard(card->id);
    } else {
        const Card* c = card->Model();
        deck.RemoveSelectedCard(card->id, c && c->isFree ? "horizontal holder IsFree" : "horizontal holder not IsFree");
    }
}

engine::Routine HorizontalCardHolder::Frame() {
    co_await engine::WaitForSecondsRealtime(0.1f);
    UpdateIndices();
}

void HorizontalCardHolder::UpdateIndices() {
    for (auto& h : cards)
        if (h && h->cardVisual) h->cardVisual->UpdateIndex(h->ParentIndex());
}

// Cards keep their gap until they no longer fit, then overlap. With 72-wide cards, a gap of 6 and
// a 400-wide row, 5 cards step by min(78, 328 / 4) = 78 and start at 8 + 36 = 44; 9 cards step by
// 328 / 8 = 41, from 36 to 364.
engine::Vector2 HorizontalCardHolder::SlotPosition(int index, int count) const {
    const engine::Vector2 size = engine::RectTransform::Of(gameObject)->size();
    const float w = cardSize.x;
    const float step = count > 1 ? std::min(w + gap, (size.x - w) / static_cast<float>(count - 1)) : 0;
    const float total = w + step * static_cast<float>(std::max(count - 1, 0));
    return {(size.x - total) / 2 + w / 2 + step * static_cast<float>(index), size.y / 2};
}

void HorizontalCardHolder::BeginDrag(TableCard* card) {
    selectedCard = engine::Handle<TableCard>(card);
    if (table) table->deck().currentSelectedCard = card->id;
    engine::Log::Info("Begin Drag");
}

void HorizontalCardHolder::EndDrag(TableCard* card) {
    if (!selectedCard) return;
    engine::Log::Info("End Drag");
    if (table) table->deck().currentSelectedCard = NO_CARD;
    auto* rt = engine::RectTransform::Of(card->gameObject);
    // A selected card returns to its raised place, not to the slot's centre.
    const engine::Vector2 home{0, card->Selected() ? card->selectionOffset : 0};
    UiTweens::Anchored(rt, home, tweenCardReturn ? 0.15f : 0)->SetEase(engine::Ease::OutBack);
    selectedCard = nullptr;
}

void HorizontalCardHolder::Swap(TableCard* dragged, TableCard* other) {
    isCrossing = true;
    engine::GameObject* draggedSlot = dragged->gameObject->parent();
    engine::GameObject* otherSlot = other->gameObject->parent();
    // Read before the reparenting, because the card's offset is relative to its slot; restored
    // against the new slot, it keeps the card from jumping.
    const engine::Vector2 keep = dragged->CanvasPosition();
    other->gameObject->SetParent(draggedSlot);
    other->ResetInSlot();
    dragged->gameObject->SetParent(otherSlot);
    dragged->SetCanvasPosition(keep);
    isCrossing = false;
    // The indices are already exchanged here: a card dragged from slot 1 to slot 2 now has the
    // higher index, which gives 1.
    if (other->cardVisual) other->cardVisual->Swap(dragged->ParentIndex() < other->ParentIndex() ? -1.0f : 1.0f);
    UpdateIndices();
}

void HorizontalCardHolder::Update() {
    if (allowDelete && engine::Input::GetKeyDown(SDLK_DELETE) && hoveredCard) {
        if (table) table->RemoveCard(hoveredCard->id);
        hoveredCard = nullptr;
        return;
    }
    if (engine::Input::GetMouseButtonDown(SDL_BUTTON_RIGHT))
        for (auto& h : cards)
            if (h) h->Deselect();

    TableCard* dragged = selectedCard.Get();
    if (!dragged || isCrossing || dragged->Row() != this) return;
    const float x = dragged->CanvasPosition().x;
    const int index = dragged->ParentIndex();
    for (auto& h : cards) {
        TableCard* c = h.Get();
        if (!c || c == dragged || c->Row() != this) continue;
        const float cx = c->CanvasPosition().x;
        const int ci = c->ParentIndex();
        // Dragged from slot 1 to x = 250, past a card in slot 2 at x = 200, the card swaps. The
        // other one then sits in slot 1, so swapping back takes a crossing over its new place.
        if ((x > cx && index < ci) || (x < cx && index > ci)) {
            Swap(dragged, c);
            break;
        }
    }
}

void HorizontalCardHolder::LateUpdate() {
    const int n = gameObject->childCount();
    for (int i = 0; i < n; ++i) {
        auto* rt = engine::RectTransform::Of(gameObject->GetChild(i));
        rt->sizeDelta = cardSize;
        rt->anchoredPosition = SlotPosition(i, n);
    }
}
