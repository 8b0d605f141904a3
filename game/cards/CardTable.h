#pragma once
#include <map>
#include <vector>

#include "engine/core/Event.h"
#include "game/cards/Card.h"

// Every card on the table, by stable id. A destroyed card is gone for good: its id finds nothing,
// so a list that still names it can neither score, debuff nor sell it.
class CardTable {
public:
    CardId Spawn(Card::Payload payload, CardZone zone, bool isFree = false);
    Card* Get(CardId id);
    const Card* Get(CardId id) const;
    bool Exists(CardId id) const { return cards.count(id) != 0; }
    // Puts the card at the end of the row `zone`.
    void Move(CardId id, CardZone zone);
    void Destroy(CardId id);
    void DestroyZone(CardZone zone);
    // Tells the views that a card's face changed (a tarot, a debuff).
    void NotifyChanged(CardId id) { OnChanged.Invoke(id); }
    // The row's cards in slot order.
    std::vector<CardId> InZone(CardZone zone) const;
    int CountInZone(CardZone zone) const;
    std::size_t Size() const { return cards.size(); }

    engine::Event<CardId> OnSpawned;
    engine::Event<CardId> OnMoved;
    engine::Event<CardId> OnDestroyed;
    engine::Event<CardId> OnChanged;

private:
    std::map<CardId, Card> cards;
    CardId nextId = 1;
    long long nextSlot = 1;
};
