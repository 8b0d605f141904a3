#pragma once
#include <functional>
#include <string>

// The rewarded-ad calls the maze game makes, in one place so they can be pointed at the app's ad
// manager. Without a service set, no ad is ever available (a death ends the game at once).
class PacmanAds {
public:
    struct Service {
        std::function<bool(const std::string& unit)> adAvailable;
        std::function<void(const std::string& unit)> showAds;
        std::function<void(const std::string& unit)> reloadRewardedAd;
    };
    static inline Service service;

    static bool AdAvailable(const std::string& unit) { return service.adAvailable && service.adAvailable(unit); }
    static void ShowAds(const std::string& unit) {
        if (service.showAds) service.showAds(unit);
    }
    static void ReloadRewardedAd(const std::string& unit) {
        if (service.reloadRewardedAd) service.reloadRewardedAd(unit);
    }
};
