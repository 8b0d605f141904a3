/*
 * Draws random items from a pool, optionally leaving some out; exclusions work on a copy, so the
 * pool itself never changes.
 */
#include "game/catalogue/BannerItemPool.h"

#include <algorithm>

#include "engine/core/Random.h"

std::shared_ptr<Item> BannerItemPool::GetRandomFromPool() const { return engine::Random::Element(pool); }

std::shared_ptr<Item> BannerItemPool::GetRandomFromPool(const Item* exception) const {
    auto copy = pool;
    auto it = std::find_if(copy.begin(), copy.end(), [&](const auto& item) { return item.get() == exception; });
    if (it != copy.end()) copy.erase(it);
    return engine::Random::Element(copy);
}

std::shared_ptr<Item> BannerItemPool::GetRandomFromPool(const std::vector<std::shared_ptr<Item>>& exceptions) const {
    auto copy = pool;
    // One entry goes per exception: a pool of A, A, B with A excepted once still holds A and B.
    for (const auto& exception : exceptions) {
        auto it = std::find(copy.begin(), copy.end(), exception);
        if (it != copy.end()) copy.erase(it);
    }
    return engine::Random::Element(copy);
}
