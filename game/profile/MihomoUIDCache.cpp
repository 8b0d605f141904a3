/*
 * Keeps the earlier UIDs as JSON text under a single settings key. No list is held in memory: each
 * call reads and parses the setting again, and AddCache writes the whole list back.
 */
#include "game/profile/MihomoUIDCache.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Settings.h"

std::vector<CachedUID> MihomoUIDCache::GetCache() const {
    const std::string text = engine::Settings::GetString(UID_CACHE_KEY, "");
    if (text.empty()) return {};
    try {
        const auto json = nlohmann::json::parse(text);
        std::vector<CachedUID> list;
        // get_ref throws if the JSON is not an array, and at throws on a missing field, so one bad
        // element discards the whole list.
        for (const auto& element : json.get_ref<const nlohmann::json::array_t&>())
            list.push_back({element.at("uid").get<std::string>(), element.at("userNickname").get<std::string>()});
        return list;
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("Error when deserializing cached UID: ") + engine::Log::Escape(e.what()));
        return {};
    }
}

void MihomoUIDCache::ClearCache() { engine::Settings::SetString(UID_CACHE_KEY, ""); }

void MihomoUIDCache::AddCache(const std::string& uid, const std::string& playerNickname) {
    std::vector<CachedUID> list = GetCache();
    if (list.size() >= MAX_ENTRIES) return;
    // A known UID keeps its place and its first nickname, even if the player has since been
    // renamed.
    if (std::any_of(list.begin(), list.end(), [&uid](const CachedUID& e) { return e.uid == uid; })) return;
    list.push_back({uid, playerNickname});
    nlohmann::json array = nlohmann::json::array();
    // The braces of two pairs, each starting with a string, become a JSON object rather than a
    // nested array.
    for (const auto& e : list) array.push_back({{"uid", e.uid}, {"userNickname", e.userNickname}});
    engine::Settings::SetString(UID_CACHE_KEY, array.dump());
}
