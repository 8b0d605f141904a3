#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The stats worth having on one character, with their weights, as the recommendation table lists them.
class CharacterStatRecommendation {
public:
    static constexpr float PREFERRED_WEIGHT = 1.0f;

    std::string characterName;
    // Stat name to weight, in the table's order.
    std::vector<std::pair<std::string, float>> preferredStatsDict;
    // Cache of the stats whose weight is PREFERRED_WEIGHT or more.
    std::vector<std::string> preferredStats;

    const std::vector<std::string>& GetPreferredStats();
    bool IsPreferredStat(std::string_view statName);
};
