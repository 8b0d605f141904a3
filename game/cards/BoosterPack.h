#pragma once
#include <string>

#include "game/cards/CardTypes.h"

// A booster pack on sale; how many cards it shows and how many the player picks follow from its kind.
struct BoosterPack {
    BoosterPack() = default;
    BoosterPack(PackName name_, BoosterPacksType packType_, float weight_, int cost_, std::string description_);
    BoosterPack Clone() const { return BoosterPack(name, packType, weight, cost, description); }
    int GetCost() const { return cost; }

    PackName name = PackName::Standard;
    BoosterPacksType packType = BoosterPacksType::Normal;
    float weight = 0;
    int cost = 0;
    std::string description;
    int cardToSpawn = 0;
    int cardToChoose = 0;
};
