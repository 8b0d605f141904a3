#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/catalogue/Item.h"
#include "game/catalogue/CharacterReaction.h"
#include "game/catalogue/GiftAction.h"

// A character's reaction to one gift: how it feels, what it may say, and any extra effect.
struct ItemPreference {
    std::shared_ptr<Item> item;
    CharacterReaction preferenceType = CharacterReaction::Loves;
    std::vector<std::string> responseDialogues;
    std::shared_ptr<GiftAction> giftAction;

    // A random line; an empty list logs and gives the empty string.
    std::string GetRandomResponse() const;
};
