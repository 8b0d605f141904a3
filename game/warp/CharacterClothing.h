#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/core/Item.h"

// One costume piece of the catalogue.
struct CharacterClothing : Item {
    // Sprite name of the image drawn on the doll.
    std::string sprite;
    // Pieces drawn together with this one (a back layer, for example).
    std::vector<std::shared_ptr<CharacterClothing>> sideClothings;

    CharacterClothing() { itemType = ItemType::Costume; }
};
