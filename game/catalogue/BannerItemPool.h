#pragma once
#include <memory>
#include <vector>

#include "game/catalogue/Item.h"
#include "game/catalogue/PoolRarity.h"

// The items one rarity of a banner draws from.
struct BannerItemPool {
    std::vector<std::shared_ptr<Item>> pool;
    PoolRarity rarity = PoolRarity::ThreeStar;

    // A uniformly random item; null with a warning from an empty pool.
    std::shared_ptr<Item> GetRandomFromPool() const;
    // The same, from a copy without the first occurrence of the exception.
    std::shared_ptr<Item> GetRandomFromPool(const Item* exception) const;
    // The same, from a copy without the first occurrence of each exception, removed in order.
    std::shared_ptr<Item> GetRandomFromPool(const std::vector<std::shared_ptr<Item>>& exceptions) const;
};
