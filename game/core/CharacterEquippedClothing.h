#pragma once
#include <string>
#include <vector>

struct ClothingGroup;

// The outfit one character wears: the ids of its pieces, in wearing order.
struct CharacterEquippedClothing {
    std::string characterID;
    std::vector<std::string> clotheIDs;

    CharacterEquippedClothing() = default;
    CharacterEquippedClothing(std::string characterID_, const ClothingGroup& defaultClothings);
    bool operator==(const CharacterEquippedClothing&) const = default;
};
