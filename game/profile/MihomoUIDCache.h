#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/profile/CachedUID.h"

// The UIDs the player looked up before, kept in the key-value settings store as a compact JSON array.
class MihomoUIDCache : public engine::Component {
public:
    static constexpr const char* UID_CACHE_KEY = "MihomoUIDCache";
    // A full cache takes no more entries; nothing is evicted.
    static constexpr std::size_t MAX_ENTRIES = 7;

    // Empty when nothing is stored or the stored text is damaged (logged).
    std::vector<CachedUID> GetCache() const;
    void ClearCache();
    // Appends unless the UID is already there or the cache is full.
    void AddCache(const std::string& uid, const std::string& playerNickname);
};
