#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/catalogue/CurrencyType.h"
#include "game/catalogue/Item.h"
#include "game/catalogue/WarpType.h"
#include "game/catalogue/BannerItemPool.h"

// One warp banner: its featured items, its pools and how it is shown and paid for.
struct BannerData {
    static constexpr const char* ASSET_TYPE = "BannerData";

    // The asset's own name; it begins with the version ("2.1_acheron") and orders the banner lists.
    std::string name;
    std::shared_ptr<Item> rateUpFiveStar;
    std::vector<std::shared_ptr<Item>> rateUpFourStar;
    BannerItemPool fiveStarPool;
    BannerItemPool fourStarPool;
    BannerItemPool threeStarPool;
    bool limitedBanner = false;
    std::string bannerName;
    // Sprite name.
    std::string bannerCharacterIcon;
    float rateUpFiveStarImageScale = 1;
    WarpType warpType = WarpType::CharacterWarp;
    engine::Color bannerColorTheme;
    CurrencyType pullCurrency = CurrencyType::StarRailSpecialPass;
};
