#pragma once
#include <variant>

#include "game/cards/BoosterPack.h"
#include "game/cards/CardTypes.h"
#include "game/cards/JokerCard.h"
#include "game/cards/NormalCard.h"
#include "game/cards/PlanetCard.h"
#include "game/cards/TarotCard.h"

// A card on the table: a stable id, the row it lies in and exactly one payload. Views follow it by id.
struct Card {
    using Payload = std::variant<std::monostate, NormalCard, JokerCard, PlanetCard, TarotCard, BoosterPack>;

    NormalCard* normalCard() { return std::get_if<NormalCard>(&payload); }
    JokerCard* jokerCard() { return std::get_if<JokerCard>(&payload); }
    PlanetCard* planetCard() { return std::get_if<PlanetCard>(&payload); }
    TarotCard* tarotCard() { return std::get_if<TarotCard>(&payload); }
    BoosterPack* boosterPack() { return std::get_if<BoosterPack>(&payload); }
    const NormalCard* normalCard() const { return std::get_if<NormalCard>(&payload); }
    const JokerCard* jokerCard() const { return std::get_if<JokerCard>(&payload); }
    const PlanetCard* planetCard() const { return std::get_if<PlanetCard>(&payload); }
    const TarotCard* tarotCard() const { return std::get_if<TarotCard>(&payload); }
    const BoosterPack* boosterPack() const { return std::get_if<BoosterPack>(&payload); }

    CardId id = NO_CARD;
    CardZone zone = CardZone::Hand;
    Payload payload;
    bool isBought = false;
    bool isDiscard = false;
    bool isDebuff = false;
    bool isFree = false;
    bool allowToEvaluate = true;
    bool selected = false;
    long long slotOrder = 0;  // position within its row: later moves sort after earlier ones
};
