#pragma once
#include <atomic>
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/os/MobileAds.h"

namespace engine {

// What a shown ad earned the publisher.
struct AdValue {
    long long valueMicros = 0;
    std::string currencyCode;
};

// A loaded full-screen ad (rewarded or interstitial). It can be shown once; its events are raised on
// the ad service's worker thread, so a handler that touches the app hands its work to the main thread.
class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
public:
    explicit FullScreenAd(std::string adUnitId) : unitId(std::move(adUnitId)) {}
    virtual ~FullScreenAd() = default;
    FullScreenAd(const FullScreenAd&) = delete;
    FullScreenAd& operator=(const FullScreenAd&) = delete;

    Event<> OnAdFullScreenContentOpened;
    Event<> OnAdFullScreenContentClosed;
    Event<const AdError&> OnAdFullScreenContentFailed;
    Event<> OnAdImpressionRecorded;
    Event<> OnAdClicked;
    Event<const AdValue&> OnAdPaid;

    // False once shown (or asked to show) and after Destroy.
    bool CanShowAd() const { return !shown && !destroyed; }
    // Drops the ad and its handlers; nothing is raised for it afterwards.
    void Destroy();
    bool IsDestroyed() const { return destroyed; }
    const std::string& adUnitId() const { return unitId; }

private:
    friend class StandInAdService;
    std::string unitId;
    std::atomic<bool> shown{false};
    std::atomic<bool> destroyed{false};
};

}  // namespace engine
