/*
 * Searches a costume pack by slot, id or piece, front to back, so the first match wins; null
 * entries are skipped in the slot and id searches.
 */
#include "game/catalogue/ClothingGroup.h"

bool ClothingGroup::HasClotheOfType(ClotheType type) const { return GetClotheOfType(type) != nullptr; }

std::shared_ptr<CharacterClothing> ClothingGroup::GetClotheOfType(ClotheType type) const {
    for (const auto& piece : clothes)
        if (piece && piece->type == type) return piece;
    return nullptr;
}

bool ClothingGroup::HasClothe(const std::string& clotheID) const {
    for (const auto& piece : clothes) {
        if (!piece) continue;
        if (piece->itemID == clotheID) return true;
        // Side pieces are searched one level deep; their own side pieces are not.
        for (const auto& side : piece->sideClothings)
            if (side && side->itemID == clotheID) return true;
    }
    return false;
}

bool ClothingGroup::HasClothe(const CharacterClothing* clothe) const {
    for (const auto& piece : clothes)
        if (piece.get() == clothe) return true;
    return false;
}
