#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "game/catalogue/Item.h"
#include "game/catalogue/BannerData.h"
#include "game/catalogue/Character.h"
#include "game/warp/GachaManager.h"
#include "game/catalogue/Lightcone.h"

namespace warptest {

inline std::shared_ptr<Item> MakeItem(const std::string& id, ItemType type, int rarity) {
    std::shared_ptr<Item> item;
    if (type == ItemType::Character) item = std::make_shared<Character>();
    else if (type == ItemType::Lightcone) item = std::make_shared<Lightcone>();
    else item = std::make_shared<Item>();
    item->itemType = type;
    item->itemID = id;
    item->name = id;
    item->itemName = id + " name";
    item->rarity = rarity;
    return item;
}

inline std::vector<std::shared_ptr<Item>> MakeItems(const std::string& prefix, int count, ItemType type, int rarity) {
    std::vector<std::shared_ptr<Item>> items;
    for (int i = 0; i < count; ++i) items.push_back(MakeItem(prefix + std::to_string(i), type, rarity));
    return items;
}

// A banner whose pools hold items of their own rarity: a featured five-star and three featured
// four-stars, each pool with items outside the featured ones, as the catalogue requires.
inline std::shared_ptr<BannerData> MakeBanner(const std::string& name, WarpType warpType, bool limited) {
    auto banner = std::make_shared<BannerData>();
    banner->name = name;
    banner->bannerName = name + " title";
    banner->warpType = warpType;
    banner->limitedBanner = limited;
    const ItemType kind = warpType == WarpType::LightconeWarp ? ItemType::Lightcone : ItemType::Character;
    banner->fiveStarPool.pool = MakeItems(name + "_5_", 4, kind, 5);
    banner->fourStarPool.pool = MakeItems(name + "_4_", 8, kind, 4);
    banner->threeStarPool.pool = MakeItems(name + "_3_", 5, ItemType::Lightcone, 3);
    banner->rateUpFiveStar = banner->fiveStarPool.pool[0];
    banner->rateUpFourStar = {banner->fourStarPool.pool[0], banner->fourStarPool.pool[1], banner->fourStarPool.pool[2]};
    banner->pullCurrency = warpType == WarpType::RegularWarp ? CurrencyType::StarRailPass : CurrencyType::StarRailSpecialPass;
    return banner;
}

// A banner whose every pool is the one item, so any warp on it yields that item.
inline std::shared_ptr<BannerData> SingleItemBanner(const std::shared_ptr<Item>& item, WarpType warpType = WarpType::CharacterWarp) {
    auto banner = std::make_shared<BannerData>();
    banner->name = "1.0_single";
    banner->warpType = warpType;
    banner->fiveStarPool.pool = banner->fourStarPool.pool = banner->threeStarPool.pool = {item};
    banner->rateUpFiveStar = item;
    return banner;
}

inline GachaManager::RateCurve Flat(float chance) { return {{1, chance}, {1000, chance}}; }

// How many outputs of the shared generator `action` drew (every draw of this engine takes one).
inline int DrawsTaken(uint32_t seed, const std::function<void()>& action) {
    engine::Random::InitState(seed);
    action();
    const float next = engine::Random::Value();
    engine::Random::InitState(seed);
    for (int k = 0; k < 64; ++k)
        if (engine::Random::Value() == next) return k;
    return -1;
}

}  // namespace warptest
