#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/os/FullScreenAd.h"

namespace engine {

// What a rewarded ad pays, as the ad service reports it.
struct Reward {
    std::string Type;
    double Amount = 0;
};

// A rewarded ad: the reward handler runs (on the service's thread) once the player has watched it.
class RewardedAd : public FullScreenAd {
public:
    using FullScreenAd::FullScreenAd;
    // `onLoaded` gets the ad, or null and the error.
    static void Load(const std::string& adUnitId, const AdRequest& request,
                     std::function<void(std::shared_ptr<RewardedAd>, const AdError*)> onLoaded);
    void Show(std::function<void(const Reward&)> onUserEarnedReward);
};

}  // namespace engine
