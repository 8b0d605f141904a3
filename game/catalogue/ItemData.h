#pragma once
#include <string>

// The base of every catalogue record: the id the save record stores, the display name and the stars.
struct ItemData {
    // The asset's own name in the catalogue (not shown to the player; used in log lines).
    std::string name;
    std::string itemID;
    std::string itemName;
    int rarity = 0;

    virtual ~ItemData() = default;
};
