#pragma once
#include "game/cards/CardBase.h"
#include "game/cards/CardTypes.h"

// A tarot: changes selected playing cards, pays money or makes other cards.
struct TarotCard : CardBase {
    TarotCard() = default;
    TarotCard(std::string name, std::string description, TarotType type_, int maxSelect)
        : CardBase(std::move(name), std::move(description)), type(type_), maxSelectCards(maxSelect) {
        cost = 3;
    }
    TarotType type = TarotType::TheFool;
    int maxSelectCards = 0;
};
