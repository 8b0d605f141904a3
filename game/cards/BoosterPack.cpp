/*
 * Works out a pack's card counts from its name and size.
 */
#include "game/cards/BoosterPack.h"

BoosterPack::BoosterPack(PackName name_, BoosterPacksType packType_, float weight_, int cost_, std::string description_)
    : name(name_), packType(packType_), weight(weight_), cost(cost_), description(std::move(description_)) {
    const bool small = name == PackName::Buffoon || name == PackName::Spectral;
    // A Mega Spectral pack shows 4 cards and lets 2 be picked.
    cardToSpawn = packType == BoosterPacksType::Normal ? (small ? 2 : 3) : (small ? 4 : 5);
    cardToChoose = packType == BoosterPacksType::Mega ? 2 : 1;
}
