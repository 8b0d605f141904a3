#pragma once
#include <string>

#include "game/core/ItemData.h"
#include "game/core/ItemType.h"

// An obtainable catalogue record; characters, costume pieces and light cones are items.
struct Item : ItemData {
    // Sprite name.
    std::string splashArt;
    ItemType itemType = ItemType::Character;
    std::string itemDescription;
};
