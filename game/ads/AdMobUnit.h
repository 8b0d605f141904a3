#pragma once
#include <string>

namespace QuillFramework::GoogleAdmob {

// One ad unit authored on the ad manager: the name the app asks for and the ad service's unit id.
struct AdMobUnit {
    // Rewarded units contain "reward", interstitial units "inter".
    std::string adUnitName;
    std::string androidAdUnitId;
    std::string iosAdUnitId;
    // For display only.
    bool adLoaded = false;
    // The load this unit waits for; a load that was asked for again since then finds no unit.
    unsigned loadId = 0;
};

}  // namespace QuillFramework::GoogleAdmob
