#pragma once
#include "game/cards/CardBase.h"
#include "game/cards/CardTypes.h"

// A joker: a catalogue row, or an owned copy that keeps its own counters for the rest of the run.
struct JokerCard : CardBase {
    JokerCard() = default;
    JokerCard(std::string name, std::string description, int cost_, CardRarity rarity_, JokerType type_,
              ActivationType activation, int remain = 0, int chipBonus = 0)
        : CardBase(std::move(name), std::move(description)), rarity(rarity_), type(type_), activationType(activation),
          remaining(remain), currentChipBonus(chipBonus) {
        cost = cost_;
    }
    CardRarity rarity = CardRarity::Common;
    JokerType type = JokerType::Multiplier;
    ActivationType activationType = ActivationType::Independent;
    bool isActive = true;
    bool isDestroyed = false;
    int remaining = 0;
    long long currentChipBonus = 0;
    long long currentMultiplierBonus = 0;
};
