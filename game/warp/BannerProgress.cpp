/*
 * Clears both pity counters and both guarantees of a record, leaving its warpType as it was.
 */
#include "game/warp/BannerProgress.h"

void BannerProgress::ResetProgress() {
    fiveStarPityCounter = 0;
    fourStarPityCounter = 0;
    guaranteedLimitedFiveStar = false;
    guaranteedLimitedFourStar = false;
}
