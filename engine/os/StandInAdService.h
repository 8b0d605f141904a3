#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/os/InterstitialAd.h"
#include "engine/os/MobileAds.h"
#include "engine/os/RewardedAd.h"
#include "engine/os/StandInAdOverlay.h"

namespace engine {

// This machine's mobile ads service: "loads" an ad per unit id after a latency, "shows" it as a
// full-screen overlay, and raises every callback from its worker thread (PlatformCallbacks). What it
// does is read from the settings store at each call, so tests and scripted runs can script it. Nothing
// is fetched or sent. A runtime service.
class StandInAdService {
public:
    // Integer settings.
    static constexpr const char* INIT_LATENCY_MS = "standin_ads_init_latency_ms";  // 200
    static constexpr const char* INIT_FAILS = "standin_ads_init_fails";            // 0; 1: completes without a status
    static constexpr const char* LOAD_LATENCY_MS = "standin_ads_load_latency_ms";  // 500
    static constexpr const char* FILL = "standin_ads_fill";                        // 1; 0: every load fails with no fill
    static constexpr const char* FAIL_LOADS = "standin_ads_fail_loads";            // the next N loads fail
    static constexpr const char* FAIL_SHOWS = "standin_ads_fail_shows";            // the next N shows fail
    static constexpr const char* AD_DURATION_MS = "standin_ads_ad_duration_ms";    // 5000: the countdown before the reward
    static constexpr const char* ADAPTER_NAME = "StandInAdapter";

    // The current runtime's; null without a runtime.
    static StandInAdService* Current();

    void Initialize(std::function<void(const InitializationStatus*)> onComplete);
    // For a RewardedAd or an InterstitialAd.
    template <typename Ad>
    void Load(const std::string& adUnitId, std::function<void(std::shared_ptr<Ad>, const AdError*)> onLoaded);
    // `onReward` is null for an interstitial.
    void Show(const std::shared_ptr<FullScreenAd>& ad, std::function<void(const Reward&)> onReward);

    // The ad on screen; null when none is.
    StandInAdOverlay* Overlay() const { return overlay.Get(); }
    int LoadsAsked(const std::string& adUnitId) const;
    int InitializationsAsked() const { return initializations; }

private:
    // Takes one from a "fail the next N" counter; true when it was above 0.
    static bool TakeOne(const char* key);
    static double Seconds(const char* key, int defaultMs);
    // The reason a load fails now, or an empty message.
    static AdError LoadOutcome();
    static void RaiseShowFailure(const std::shared_ptr<FullScreenAd>& ad, std::string message);

    std::map<std::string, int> loads;
    int initializations = 0;
    Handle<StandInAdOverlay> overlay;
};

}  // namespace engine
