#pragma once
#include <string>

// What every non-playing card shows: a name, the text shown to the player and a price in the run's dollars.
struct CardBase {
    CardBase() = default;
    CardBase(std::string name_, std::string description_) : name(std::move(name_)), description(std::move(description_)) {}
    std::string name;
    std::string description;
    int cost = 0;
};
