/*
 * Stores the cards in a map by id and raises an event after each spawn, move or removal. Ids and
 * slot numbers come from counters that only rise, so a card that enters a row sorts last. Row
 * order is not stored: InZone rebuilds it from slotOrder on each call.
 */
#include "game/cards/CardTable.h"

#include <algorithm>

CardId CardTable::Spawn(Card::Payload payload, CardZone zone, bool isFree) {
    Card card;
    card.id = nextId++;
    card.zone = zone;
    card.payload = std::move(payload);
    card.isFree = isFree;
    card.slotOrder = nextSlot++;
    const CardId id = card.id;
    cards.emplace(id, std::move(card));
    OnSpawned.Invoke(id);
    return id;
}

Card* CardTable::Get(CardId id) {
    auto it = cards.find(id);
    return it == cards.end() ? nullptr : &it->second;
}

const Card* CardTable::Get(CardId id) const {
    auto it = cards.find(id);
    return it == cards.end() ? nullptr : &it->second;
}

void CardTable::Move(CardId id, CardZone zone) {
    Card* card = Get(id);
    if (!card) return;
    card->zone = zone;
    // A new number is given even if the zone stays the same, which sends the card to the end of
    // its row.
    card->slotOrder = nextSlot++;
    OnMoved.Invoke(id);
}

void CardTable::Destroy(CardId id) {
    // An unknown id erases nothing and raises no event. Listeners get an id that Get no longer
    // finds.
    if (cards.erase(id)) OnDestroyed.Invoke(id);
}

void CardTable::DestroyZone(CardZone zone) {
    // InZone returns its own list of ids, so erasing from the map does not disturb this loop.
    for (CardId id : InZone(zone)) Destroy(id);
}

std::vector<CardId> CardTable::InZone(CardZone zone) const {
    std::vector<const Card*> row;
    for (const auto& [id, card] : cards)
        if (card.zone == zone) row.push_back(&card);
    std::sort(row.begin(), row.end(), [](const Card* a, const Card* b) { return a->slotOrder < b->slotOrder; });
    std::vector<CardId> ids;
    ids.reserve(row.size());
    for (const Card* c : row) ids.push_back(c->id);
    return ids;
}

int CardTable::CountInZone(CardZone zone) const {
    int n = 0;
    for (const auto& [id, card] : cards) n += card.zone == zone ? 1 : 0;
    return n;
}
