#pragma once
#include "game/catalogue/WarpType.h"

// The pity state of one banner family (character and regular banners share one, light cones have one).
struct BannerProgress {
    int fiveStarPityCounter = 0;
    int fourStarPityCounter = 0;
    bool guaranteedLimitedFiveStar = false;
    bool guaranteedLimitedFourStar = false;
    WarpType warpType = WarpType::CharacterWarp;

    void ResetProgress();
};
