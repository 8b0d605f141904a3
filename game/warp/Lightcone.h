#pragma once
#include "game/core/Item.h"
#include "game/warp/AeonPath.h"

// A light cone of the catalogue.
struct Lightcone : Item {
    static constexpr const char* ASSET_TYPE = "Lightcone";

    AeonPath path = AeonPath::Destruction;

    Lightcone() { itemType = ItemType::Lightcone; }
};
