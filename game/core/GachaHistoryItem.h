/*
 * Holds one warp's outcome as a plain value; its field-by-field equality is what lets GameData's
 * defaulted comparison cover the history list.
 */
#pragma once
#include <string>

#include "game/catalogue/WarpType.h"

// One warp result in the history.
struct GachaHistoryItem {
    std::string itemName;
    int rarity = 0;
    WarpType warpType = WarpType::CharacterWarp;

    GachaHistoryItem() = default;
    GachaHistoryItem(std::string itemName_, int rarity_, WarpType warpType_)
        : itemName(std::move(itemName_)), rarity(rarity_), warpType(warpType_) {}
    bool operator==(const GachaHistoryItem&) const = default;
};
