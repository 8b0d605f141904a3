#pragma once
#include <memory>

#include "engine/os/RewardedAd.h"
#include "game/ads/AdMobUnit.h"

namespace QuillFramework::GoogleAdmob {

// A rewarded unit and the ad it holds, if one is loaded.
struct RewardedAdUnit : AdMobUnit {
    std::shared_ptr<engine::RewardedAd> rewardedAd;
};

}  // namespace QuillFramework::GoogleAdmob
