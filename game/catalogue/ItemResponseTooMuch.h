#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/catalogue/Item.h"

// The overload lines of one gift and the count of gifts at which they start.
struct ItemResponseTooMuch {
    std::shared_ptr<Item> item;
    std::vector<std::string> responses;
    int threshold = 0;
};
