#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/catalogue/CharacterClothing.h"

// A costume pack: a character's own outfit, a shop pack or a custom order pack.
struct ClothingGroup {
    static constexpr const char* ASSET_TYPE = "ClothingGroup";

    // The asset's own name in the catalogue.
    std::string name;
    std::string packID;
    // Sprite name.
    std::string icon;
    std::vector<std::shared_ptr<CharacterClothing>> clothes;

    bool HasClotheOfType(ClotheType type) const;
    // The first piece in that slot, or null.
    std::shared_ptr<CharacterClothing> GetClotheOfType(ClotheType type) const;
    // A piece of the pack or a side piece of one has that id; each piece is searched before its side pieces.
    bool HasClothe(const std::string& clotheID) const;
    // The pack's own list holds that very piece (side pieces are not searched).
    bool HasClothe(const CharacterClothing* clothe) const;
};
