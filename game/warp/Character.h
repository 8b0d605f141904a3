#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/core/Item.h"
#include "game/warp/AeonPath.h"
#include "game/warp/BodyType.h"
#include "game/warp/CharacterTopicDialogues.h"
#include "game/warp/ClothingGroup.h"
#include "game/warp/ElementalType.h"
#include "game/warp/ItemPreference.h"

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
