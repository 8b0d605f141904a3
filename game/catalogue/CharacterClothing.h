#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/catalogue/Item.h"
#include "game/catalogue/ClotheType.h"
#include "game/catalogue/ClothingSizeSettings.h"

// One costume piece of the catalogue.
struct CharacterClothing : Item {
    static constexpr const char* ASSET_TYPE = "CharacterClothing";

    // Sprite name of the image drawn on the doll.
    std::string sprite;
    ClotheType type = ClotheType::Head;
    // Pieces drawn together with this one (a back layer, for example).
    std::vector<std::shared_ptr<CharacterClothing>> sideClothings;
    std::vector<ClothingSizeSettings> clothingSizeSettings;

    CharacterClothing();

    // The first row for that body type and slot; a neutral row when none matches.
    ClothingSizeSettings GetClothingSizeSettings(BodyType bodyType, ClotheType clotheType) const;
    // The fitting table a new piece starts with.
    static const std::vector<ClothingSizeSettings>& DefaultSizeSettings();
};
