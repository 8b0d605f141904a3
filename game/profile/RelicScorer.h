#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/profile/CharacterStatRecommendation.h"
#include "game/profile/MihomoAPIHandler.h"

// Rates a profile character's relic against the stats worth having on that character, as a rank from "S+" to "E".
class RelicScorer : public engine::Component {
public:
    static constexpr const char* DEFAULT_LABEL = "relicstats";
    static constexpr int MAIN_STAT_PENALTY = 3;

    // The catalogue label of the recommendation table's text asset.
    std::string characterPreferredStatLabel = DEFAULT_LABEL;
    // The content folder to read from; empty means the shipped one.
    std::string contentRoot;
    std::string preferredStatJson;
    std::optional<std::vector<CharacterStatRecommendation>> preferredStatList;
    // Name to position in preferredStatList; a later duplicate replaces an earlier one.
    std::map<std::string, std::size_t> preferredStatDict;

    void Start() override;
    // Takes the table text (or its absence when it could not be read).
    void LoadTable(const std::optional<std::string>& text);

    // None when there is no table, the character has no name, or nothing matches. The pointer stays
    // valid until the table is loaded again.
    CharacterStatRecommendation* GetCharacterPreferredStats(const MihomoAPIHandler::CharacterInfo& characterInfo,
                                                            const MihomoAPIHandler::PlayerInfo& playerInfo);
    std::string ScoreRelic(const MihomoAPIHandler::RelicInfo& relicInfo, CharacterStatRecommendation& preferredStat);
    static std::string GetRankBasedOnScore(int score);
};
