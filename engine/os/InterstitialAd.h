#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/os/FullScreenAd.h"

namespace engine {

// An interstitial ad: shown between screens, it pays nothing itself.
class InterstitialAd : public FullScreenAd {
public:
    using FullScreenAd::FullScreenAd;
    static void Load(const std::string& adUnitId, const AdRequest& request,
                     std::function<void(std::shared_ptr<InterstitialAd>, const AdError*)> onLoaded);
    void Show();
};

}  // namespace engine
