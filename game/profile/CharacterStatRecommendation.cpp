/*
 * Filters a character's weight table into a cached list of preferred stats and searches it.
 */
#include "game/profile/CharacterStatRecommendation.h"

#include <algorithm>

const std::vector<std::string>& CharacterStatRecommendation::GetPreferredStats() {
    // Emptiness means "not built": once filled, the list ignores later changes to the table.
    if (preferredStats.empty()) {
        for (const auto& [stat, weight] : preferredStatsDict)
            if (weight >= PREFERRED_WEIGHT) preferredStats.push_back(stat);
    }
    return preferredStats;
}

bool CharacterStatRecommendation::IsPreferredStat(std::string_view statName) {
    const auto& stats = GetPreferredStats();
    return std::find(stats.begin(), stats.end(), statName) != stats.end();
}
