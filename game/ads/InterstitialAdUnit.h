#pragma once
#include <memory>

#include "engine/os/InterstitialAd.h"
#include "game/ads/AdMobUnit.h"

namespace QuillFramework::GoogleAdmob {

// An interstitial unit and the ad it holds, if one is loaded.
struct InterstitialAdUnit : AdMobUnit {
    std::shared_ptr<engine::InterstitialAd> interstitialAd;
};

}  // namespace QuillFramework::GoogleAdmob
