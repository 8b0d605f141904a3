#pragma once
#include <memory>
#include <vector>

#include "game/catalogue/Item.h"

// Gifts a character is fond of; carried by the catalogue, read by nothing.
struct CharacterGiftPreference {
    std::vector<std::shared_ptr<Item>> reallyLikeItems;
};
