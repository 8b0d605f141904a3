/*
 * Builds a character's outfit from a clothing group by copying the item ids of its pieces in group
 * order, leaving out null pieces.
 */
#include "game/core/CharacterEquippedClothing.h"

#include "engine/core/Log.h"
#include "game/catalogue/CharacterClothing.h"
#include "game/catalogue/ClothingGroup.h"

CharacterEquippedClothing::CharacterEquippedClothing(std::string characterID_, const ClothingGroup& defaultClothings)
    : characterID(std::move(characterID_)) {
    for (const auto& piece : defaultClothings.clothes) {
        if (!piece) continue;
        clotheIDs.push_back(piece->itemID);
        engine::Log::Info(piece->itemID);
    }
}
