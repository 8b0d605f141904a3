/*
 * Loads a table of preferred stats per character and uses it to turn a relic into a rank. Start
 * reads the text asset and passes it to LoadTable, which fills a list and a name index into it.
 * GetCharacterPreferredStats then finds the entry for a character, and ScoreRelic adds up the
 * substats that this entry prefers. The table has to be loaded before a lookup can find anything.
 */
#include "game/profile/RelicScorer.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

#include "engine/core/JsonRead.h"
#include "engine/core/Log.h"
#include "game/catalogue/TextAsset.h"
#include "game/core/AssetCatalogue.h"
#include "game/core/Utils.h"

namespace {
constexpr double NAME_SIMILARITY = 0.8;

// The player's own avatar carries the player's nickname; its element tells which path it walks.
std::string TrailBlazerEntry(const std::string& element, const std::string& nickname) {
    if (element == "Imaginary") return "Trail Blazer Harmony";
    if (element == "Fire") return "Trail Blazer Preservation";
    if (element == "Physical") return "Trail Blazer Destruction";
    return nickname;
}

// Rounds down for negative values too, where plain division rounds toward zero: 3 gives 1, and -3
// gives -(4 / 2) = -2 instead of -1.
int FloorHalf(int value) { return value >= 0 ? value / 2 : -((-value + 1) / 2); }
}  // namespace

// Steps the load in a loop until it is done, so the table is ready, or known to be missing, when
// Start returns.
void RelicScorer::Start() {
    AssetCatalogue catalogue({contentRoot, false});
    auto op = catalogue.LoadAsset<TextAsset>(characterPreferredStatLabel);
    while (!op->IsDone()) op->Step(16);
    const auto assets = op->Results<TextAsset>();
    LoadTable(assets.empty() ? std::nullopt : std::optional<std::string>(assets.front()->text));
}

void RelicScorer::LoadTable(const std::optional<std::string>& text) {
    // Both are cleared together, because the dictionary holds positions in the list and would
    // point at nothing without it.
    preferredStatList.reset();
    preferredStatDict.clear();
    if (!text) {
        engine::Log::Error("Failed to load character recommended stat json");
        return;
    }
    engine::Log::Info("Load character recommended stat json successfully");
    preferredStatJson = *text;
    // A broken table leaves the scorer without one rather than stopping the screen.
    try {
        // The ordered variant keeps the stats in the order of the text; the plain json type would
        // sort them by key.
        const auto json = nlohmann::ordered_json::parse(preferredStatJson);
        std::vector<CharacterStatRecommendation> list;
        if (!json.is_array()) throw std::runtime_error("the table is not a JSON array");
        for (const auto& element : json) {
            using engine::JsonRead;
            CharacterStatRecommendation entry;
            // Names the entry by its position, counted from 1, until its name has been read.
            std::string where = "entry " + std::to_string(list.size() + 1);
            const auto* name = JsonRead::Member(element, "name");
            const auto* stats = JsonRead::Member(element, "stats");
            if (!name || !stats) throw std::runtime_error(where + " needs a \"name\" and \"stats\"");
            const auto nameText = JsonRead::As<std::string>(*name);
            if (!nameText) throw std::runtime_error(where + ": " + JsonRead::Problem("name", "text", *name));
            entry.characterName = *nameText;
            where = "\"" + entry.characterName + "\"";
            if (!stats->is_object()) throw std::runtime_error(where + ": " + JsonRead::Problem("stats", "an object", *stats));
            for (const auto& [stat, weight] : stats->items()) {
                const auto w = JsonRead::As<float>(weight);
                if (!w) throw std::runtime_error(where + ": " + JsonRead::Problem("stats." + stat, JsonRead::Expected<float>(), weight));
                entry.preferredStatsDict.emplace_back(stat, *w);
            }
            list.push_back(std::move(entry));
        }
        // Stored only after every entry has passed, so a single bad one leaves no table at all.
        preferredStatList = std::move(list);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Failed to read character recommended stat json: ") + e.what());
        return;
    }
    // Built from the list in its final place, by position and not by pointer.
    for (std::size_t i = 0; i < preferredStatList->size(); ++i) preferredStatDict[(*preferredStatList)[i].characterName] = i;
}

CharacterStatRecommendation* RelicScorer::GetCharacterPreferredStats(const MihomoAPIHandler::CharacterInfo& characterInfo,
                                                                     const MihomoAPIHandler::PlayerInfo& playerInfo) {
    if (!preferredStatList || preferredStatList->empty()) return nullptr;
    // The service's replies leave the name out; without one there is nothing to look up.
    if (!characterInfo.Name || characterInfo.Name->empty()) return nullptr;
    std::string name = *characterInfo.Name;
    // A name equal to the nickname marks the player's own avatar, which is looked up by its
    // element instead: "Fire" becomes "Trail Blazer Preservation".
    if (playerInfo.Nickname && name == *playerInfo.Nickname) {
        const std::string element = characterInfo.Element && characterInfo.Element->Name ? *characterInfo.Element->Name : "";
        name = TrailBlazerEntry(element, name);
    }
    // An exact name wins. Failing that, the first entry in table order that is similar or contains
    // the name is taken, not the closest one: "Blazer" would match an entry called "Trail Blazer
    // Harmony".
    if (const auto it = preferredStatDict.find(name); it != preferredStatDict.end()) return &(*preferredStatList)[it->second];
    for (auto& entry : *preferredStatList) {
        if (Utils::AreStringsSimilar(entry.characterName, name, NAME_SIMILARITY) ||
            entry.characterName.find(name) != std::string::npos)
            return &entry;
    }
    return nullptr;
}

// Example: preferred substats with a percentage count of 2, a flat count of 3 and a speed count of
// 2 give 2 + 1 + 2 = 5, an "S". On a body piece whose main stat is not preferred, 5 - 3 = 2 makes
// it a "B".
std::string RelicScorer::ScoreRelic(const MihomoAPIHandler::RelicInfo& relicInfo,
                                    CharacterStatRecommendation& preferredStat) {
    int score = 0;
    for (const auto& sub : relicInfo.SubAffix) {
        if (!sub.Name || !preferredStat.IsPreferredStat(*sub.Name)) continue;
        const std::string type = sub.Type.value_or("");
        if (type.find("Delta") != std::string::npos) {
            // A flat value counts half, except speed, which only comes flat.
            score += type.find("Speed") != std::string::npos ? sub.Count : FloorHalf(sub.Count);
        } else {
            score += sub.Count;
        }
    }
    // Body, feet, sphere and rope roll their main stat; head and hands do not.
    const bool mainPreferred = relicInfo.MainAffix && relicInfo.MainAffix->Name &&
                               preferredStat.IsPreferredStat(*relicInfo.MainAffix->Name);
    // Types 3 to 6 are the pieces with a rolled main stat. A missing main stat counts as not
    // preferred and costs the penalty as well.
    if (relicInfo.Type > 2 && !mainPreferred) score -= MAIN_STAT_PENALTY;
    return GetRankBasedOnScore(score);
}

// The bands are 7 and up, 5 to 6, 3 to 4, then one rank each for 2, 1 and 0. Anything negative is
// an "E", which with counts of zero or more takes the main stat penalty.
std::string RelicScorer::GetRankBasedOnScore(int score) {
    if (score > 6) return "S+";
    if (score >= 5) return "S";
    if (score >= 3) return "A";
    if (score == 2) return "B";
    if (score == 1) return "C";
    if (score == 0) return "D";
    return "E";
}
