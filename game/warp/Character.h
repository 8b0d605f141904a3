#pragma once
#include <memory>
#include <string>

#include "game/core/Item.h"
#include "game/warp/ClothingGroup.h"

// A collectable character of the catalogue.
struct Character : Item {
    // The character's id in the outside profile service.
    std::string CharacterID;
    std::string characterDescription;
    // The character's own outfit; the first copy obtained is dressed in it.
    std::shared_ptr<ClothingGroup> defaultClothes;

    Character() { itemType = ItemType::Character; }
};
