#pragma once
#include <vector>

#include "game/cards/TarotCard.h"

// The sixteen tarots of the catalogue; using one is the shop's (`BalatroShopManager`).
class TarotFactory {
public:
    // Places in the consumable row for cards a tarot makes.
    static constexpr int CONSUMABLE_SLOTS = 2;

    static std::vector<TarotCard> CreateTarotCard();
};
