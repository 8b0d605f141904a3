#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/warp/CharacterClothing.h"

// A costume pack: a character's own outfit, a shop pack or a custom order pack.
struct ClothingGroup {
    // The asset's own name in the catalogue.
    std::string name;
    std::string packID;
    // Sprite name.
    std::string icon;
    std::vector<std::shared_ptr<CharacterClothing>> clothes;
};
