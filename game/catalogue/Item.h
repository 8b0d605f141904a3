#pragma once
#include <string>

#include "game/catalogue/ItemData.h"
#include "game/catalogue/ItemType.h"

// An obtainable catalogue record; characters, costume pieces and light cones are items.
struct Item : ItemData {
    // Sprite name.
    std::string splashArt;
    ItemType itemType = ItemType::Character;
    std::string itemDescription;
};
