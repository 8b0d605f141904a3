#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/core/CharacterEquippedClothing.h"
#include "game/core/GachaHistoryItem.h"
#include "game/core/ObtainedItem.h"

struct CharacterClothing;

// The player's whole progress; the fields, in this order, are the members of the save file.
class GameData {
public:
    static constexpr int GACHA_HISTORY_MAX = 300;

    bool isCreator = false;
    bool hasReceivedFirstTimeLoginReward = false;
    int starRailPass = 0;
    int starRailSpecialPass = 100;
    int stellarJade = 10000;
    int goldenTrash = 0;
    int miniGameTicket = 5;
    int fiveStarPityCounter = 0;
    int fourStarPityCounter = 0;
    bool guaranteedLimitedFiveStar = false;
    bool guaranteedLimitedFourStar = false;
    int fiveStarLightconePityCounter = 0;
    int fourStarLightconePityCounter = 0;
    bool guaranteedLightconeLimitedFiveStar = false;
    bool guaranteedLightconeLimitedFourStar = false;
    int totalPulls = 0;
    int fiveStarsPulled = 0;
    int fourStarsPulled = 0;
    int threeStarsPulled = 0;
    int numberOfWins = 0;
    std::vector<ObtainedItem> obtainedItems;
    std::vector<GachaHistoryItem> gachaHistory;
    std::vector<CharacterEquippedClothing> characterEquippedClothings;
    std::map<std::string, bool> obtainedItemsDict;
    std::vector<int> suikaHighscores;
    int flappyBirdHighscore = 0;

    bool operator==(const GameData&) const = default;

    void AddItemObtained(const ObtainedItem& item);
    void RemoveItemObtained(const ObtainedItem& item, int quantity);
    bool HasObtainedItem(const std::string& itemID) const;
    // Points into the record; null when the item is not owned. Valid until the list changes.
    ObtainedItem* GetObtainedItem(const std::string& itemID);
    void AddItemToGachaHistory(const GachaHistoryItem& item);
    // Points into the record; null when the character has no outfit record. Valid until the list changes.
    CharacterEquippedClothing* GetCharacterEquippedClothing(const std::string& characterID);
    std::vector<std::shared_ptr<CharacterClothing>> GetEquippedClothings(const std::string& characterID);
    int GetNumerOfObtainedCharacters() const;
    int GetNumerOfObtainedCostumes() const;
};
