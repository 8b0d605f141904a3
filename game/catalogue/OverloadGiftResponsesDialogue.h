#pragma once
#include <string>
#include <vector>

#include "game/catalogue/ItemResponseTooMuch.h"

// The catalogue's one list of what characters say when given too much of one gift.
struct OverloadGiftResponsesDialogue {
    static constexpr const char* ASSET_TYPE = "OverloadGiftResponsesDialogue";

    std::string name;
    std::vector<ItemResponseTooMuch> reponses;

    // The threshold of the first entry for that gift; 0 with a warning when there is none.
    int GetGiftMaximumGiftThreshold(const Item* gift) const;
    // A random line of the first entry for that gift; the empty string with a warning when there is none.
    std::string GetRandomResponse(const Item* gift) const;
};
