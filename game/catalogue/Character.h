#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/catalogue/Item.h"
#include "game/catalogue/AeonPath.h"
#include "game/catalogue/BodyType.h"
#include "game/catalogue/CharacterTopicDialogues.h"
#include "game/catalogue/ClothingGroup.h"
#include "game/catalogue/ElementalType.h"
#include "game/catalogue/ItemPreference.h"

// A collectable character of the catalogue.
struct Character : Item {
    static constexpr const char* ASSET_TYPE = "Character";

    // The character's id in the outside profile service.
    std::string CharacterID;
    std::string characterDescription;
    ElementalType elementalType = ElementalType::Electro;
    AeonPath path = AeonPath::Destruction;
    // The character's own outfit; the first copy obtained is dressed in it.
    std::shared_ptr<ClothingGroup> defaultClothes;
    BodyType bodyType = BodyType::MaleTall;
    CharacterTopicDialogues topicDialogues;
    std::vector<ItemPreference> itemPreferences;

    Character() { itemType = ItemType::Character; }
};
