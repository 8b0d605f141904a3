/*
 * An owned-item entry whose constructor leaves the quantity at 1 and whose equality compares ID,
 * quantity and type together.
 */
#pragma once
#include <string>

#include "game/catalogue/ItemType.h"

// One owned item of the save record.
struct ObtainedItem {
    std::string itemID;
    int quantity = 1;
    ItemType itemType = ItemType::Character;

    ObtainedItem(std::string itemNameID, ItemType itemType_) : itemID(std::move(itemNameID)), itemType(itemType_) {}
    bool operator==(const ObtainedItem&) const = default;
};
