#pragma once
#include "game/catalogue/Item.h"
#include "game/catalogue/AeonPath.h"

// A light cone of the catalogue.
struct Lightcone : Item {
    static constexpr const char* ASSET_TYPE = "Lightcone";

    AeonPath path = AeonPath::Destruction;

    Lightcone() { itemType = ItemType::Lightcone; }
};
