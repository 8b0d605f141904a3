/*
 * Keeps the player's owned items, outfits and pull history consistent inside one record.
 * obtainedItems is the list that carries quantities, and obtainedItemsDict is an index beside it
 * for lookups by ID, so adding and removing must touch both. Gaining a new character also appends
 * an outfit record, whose stored IDs GetEquippedClothings later resolves to catalogue pieces
 * through AssetsManager.
 */
#include "game/core/GameData.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/core/AssetsManager.h"
#include "game/catalogue/Character.h"
#include "game/catalogue/CharacterClothing.h"
#include "game/catalogue/ClothingGroup.h"

void GameData::AddItemObtained(const ObtainedItem& item) {
    if (ObtainedItem* owned = GetObtainedItem(item.itemID)) {
        // One copy per call, whatever the argument's quantity says.
        owned->quantity += 1;
    } else {
        // Sits on the branch for items not yet owned, so a repeat copy of an owned character adds
        // no second outfit. Without AssetsManager, or with an ID its list lacks, the item is still
        // added below but gets no outfit record.
        if (item.itemType == ItemType::Character && AssetsManager::Instance) {
            const auto& characters = AssetsManager::Instance->characters;
            auto it = std::find_if(characters.begin(), characters.end(),
                                   [&](const auto& c) { return c && c->itemID == item.itemID; });
            if (it != characters.end()) {
                const Character& character = **it;
                // A character asset without its own outfit still gets a record, with no pieces.
                const ClothingGroup none;
                characterEquippedClothings.emplace_back(
                    character.itemID, character.defaultClothes ? *character.defaultClothes : none);
                engine::Log::Info("Created default clothings for: " + character.name);
            }
        }
        // The first copy keeps the argument's own quantity: passed with 3 it starts at 3, and the
        // next call makes it 4.
        obtainedItems.push_back(item);
    }
    obtainedItemsDict[item.itemID] = true;
}

void GameData::RemoveItemObtained(const ObtainedItem& item, int quantity) {
    auto it = std::find_if(obtainedItems.begin(), obtainedItems.end(),
                           [&](const ObtainedItem& o) { return o.itemID == item.itemID; });
    if (it == obtainedItems.end()) {
        engine::Log::Warning("Trying to remove an item that the player doesn't have");
        return;
    }
    it->quantity -= quantity;
    // Removing more than is owned counts as removing everything: 2 owned minus 5 gives -3, and the
    // entry goes.
    if (it->quantity <= 0) {
        // Copied before the erase, which invalidates `it`; `item` may itself refer to the erased
        // element, so its ID cannot be used afterwards either.
        const std::string id = it->itemID;
        obtainedItems.erase(it);
        obtainedItemsDict.erase(id);
    }
}

bool GameData::HasObtainedItem(const std::string& itemID) const {
    auto it = obtainedItemsDict.find(itemID);
    // The value counts as well as the key: an entry stored as false reads as not owned.
    return it != obtainedItemsDict.end() && it->second;
}

ObtainedItem* GameData::GetObtainedItem(const std::string& itemID) {
    for (auto& o : obtainedItems)
        if (o.itemID == itemID) return &o;
    return nullptr;
}

void GameData::AddItemToGachaHistory(const GachaHistoryItem& item) {
    const auto count = static_cast<std::ptrdiff_t>(gachaHistory.size());
    // Drops the oldest entries from the front until 299 remain, leaving room for the new one. A
    // history of 300 loses 1 and one of 305 loses 6; both end at 300.
    if (count >= GACHA_HISTORY_MAX) gachaHistory.erase(gachaHistory.begin(), gachaHistory.begin() + (count - (GACHA_HISTORY_MAX - 1)));
    gachaHistory.push_back(item);
}

CharacterEquippedClothing* GameData::GetCharacterEquippedClothing(const std::string& characterID) {
    for (auto& c : characterEquippedClothings)
        if (c.characterID == characterID) return &c;
    return nullptr;
}

std::vector<std::shared_ptr<CharacterClothing>> GameData::GetEquippedClothings(const std::string& characterID) {
    std::vector<std::shared_ptr<CharacterClothing>> result;
    const CharacterEquippedClothing* outfit = GetCharacterEquippedClothing(characterID);
    // Callers ask only for characters they own; one without an outfit record wears nothing.
    if (!outfit) return result;
    for (const auto& id : outfit->clotheIDs) {
        std::shared_ptr<CharacterClothing> piece;
        if (AssetsManager::Instance) {
            const auto& dict = AssetsManager::Instance->characterClothingDict;
            if (auto it = dict.find(id); it != dict.end()) piece = it->second;
        }
        // An ID that cannot be resolved is skipped, so the result can be shorter than clotheIDs
        // but keeps its order and holds no null.
        if (piece) {
            result.push_back(std::move(piece));
        } else {
            engine::Log::Warning("Clothing ID " + engine::Log::Escape(id) + " not found in characterClothingDict for character " + engine::Log::Escape(characterID));
        }
    }
    return result;
}

int GameData::GetNumerOfObtainedCharacters() const {
    return static_cast<int>(std::count_if(obtainedItems.begin(), obtainedItems.end(),
                                          [](const ObtainedItem& o) { return o.itemType == ItemType::Character; }));
}

int GameData::GetNumerOfObtainedCostumes() const {
    return static_cast<int>(std::count_if(obtainedItems.begin(), obtainedItems.end(),
                                          [](const ObtainedItem& o) { return o.itemType == ItemType::Costume; }));
}
