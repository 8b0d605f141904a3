/*
 * Plays the part of an ad network, steered by values in Settings that set delays and force
 * failures. The public ad classes forward to the runtime's StandInAdService, which decides the
 * outcome at the time of the call and hands the result to PlatformCallbacks, so handlers run on
 * the worker thread. Show puts a StandInAdOverlay on screen and turns its events into callbacks of
 * the ad. Without a runtime, calls are dropped and their handlers never run.
 */
#include "engine/os/StandInAdService.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Runtime.h"
#include "engine/core/Settings.h"
#include "engine/os/PlatformCallbacks.h"

namespace engine {
namespace {
// Every call needs the callback thread of a running app.
PlatformCallbacks* Callbacks(const char* what) {
    PlatformCallbacks* callbacks = PlatformCallbacks::Current();
    if (!callbacks) Log::Warning(std::string("The ad service is not running: ") + what + " is dropped");
    return callbacks;
}
}  // namespace

StandInAdService* StandInAdService::Current() {
    Runtime* runtime = Runtime::Instance();
    return runtime ? &runtime->Service<StandInAdService>() : nullptr;
}

// Uses up one unit of a counter kept in Settings: a value of 2 makes the next two calls return
// true and later ones false. A missing or negative counter counts as empty.
bool StandInAdService::TakeOne(const char* key) {
    const int left = Settings::GetInt(key, 0);
    if (left <= 0) return false;
    Settings::SetInt(key, left - 1);
    return true;
}

// Settings hold milliseconds, so 500 becomes 0.5; negative values become 0.
double StandInAdService::Seconds(const char* key, int defaultMs) { return std::max(0, Settings::GetInt(key, defaultMs)) / 1000.0; }

AdError StandInAdService::LoadOutcome() {
    // Checked before the failure counter, so a load without fill does not use up a planned
    // failure. An empty message in the returned error stands for success.
    if (Settings::GetInt(FILL, 1) == 0) return {3, "No fill."};
    if (TakeOne(FAIL_LOADS)) return {0, "Internal error: the stand-in was told to fail this load."};
    return {};
}

int StandInAdService::LoadsAsked(const std::string& adUnitId) const {
    auto it = loads.find(adUnitId);
    return it == loads.end() ? 0 : it->second;
}

void StandInAdService::Initialize(std::function<void(const InitializationStatus*)> onComplete) {
    PlatformCallbacks* callbacks = Callbacks("initialisation");
    if (!callbacks) return;
    ++initializations;
    // Read now rather than in the callback, so changing the setting during the delay does not
    // affect this call.
    const bool fails = Settings::GetInt(INIT_FAILS, 0) != 0;
    callbacks->After(Seconds(INIT_LATENCY_MS, 200), [fails, onComplete = std::move(onComplete)] {
        if (!onComplete) return;
        if (fails) {
            onComplete(nullptr);
            return;
        }
        // The status lives on the callback's stack, so the handler must copy what it wants to keep
        // beyond the call.
        const InitializationStatus status{{ADAPTER_NAME, {AdapterState::Ready, "Stand-in adapter"}}};
        onComplete(&status);
    });
}

template <typename Ad>
void StandInAdService::Load(const std::string& adUnitId, std::function<void(std::shared_ptr<Ad>, const AdError*)> onLoaded) {
    PlatformCallbacks* callbacks = Callbacks("an ad load");
    if (!callbacks) return;
    // Counts requests, including those that end in an error.
    ++loads[adUnitId];
    const AdError error = LoadOutcome();
    auto ad = error.message.empty() ? std::make_shared<Ad>(adUnitId) : nullptr;
    callbacks->After(Seconds(LOAD_LATENCY_MS, 500), [ad, error, onLoaded = std::move(onLoaded)] {
        // Exactly one of the two arguments is set. The error belongs to this job, so its pointer
        // must not be kept after the handler returns.
        if (onLoaded) onLoaded(ad, ad ? nullptr : &error);
    });
}
// The template's body is in this source file, so each ad type to be loaded from elsewhere needs an
// explicit instantiation here.
template void StandInAdService::Load<RewardedAd>(const std::string&, std::function<void(std::shared_ptr<RewardedAd>, const AdError*)>);
template void StandInAdService::Load<InterstitialAd>(const std::string&, std::function<void(std::shared_ptr<InterstitialAd>, const AdError*)>);

void StandInAdService::RaiseShowFailure(const std::shared_ptr<FullScreenAd>& ad, std::string message) {
    // Even an immediate failure goes through the queue, so its handlers run on the worker in a
    // later pump and not inside Show. The captured pointer keeps the ad alive until then.
    if (PlatformCallbacks* callbacks = Callbacks("a show failure"))
        callbacks->After(0, [ad, error = AdError{1, std::move(message)}] { ad->OnAdFullScreenContentFailed.Invoke(error); });
}

void StandInAdService::Show(const std::shared_ptr<FullScreenAd>& ad, std::function<void(const Reward&)> onReward) {
    PlatformCallbacks* callbacks = Callbacks("an ad show");
    if (!callbacks || !ad) return;
    if (!ad->CanShowAd()) {
        RaiseShowFailure(ad, "The ad has already been shown or was destroyed.");
        return;
    }
    // Marked before the checks below, so an ad whose show fails from here on is spent and a new
    // one has to be loaded.
    ad->shown = true;
    if (TakeOne(FAIL_SHOWS)) {
        RaiseShowFailure(ad, "Internal error: the stand-in was told to fail this show.");
        return;
    }
    if (overlay) {
        RaiseShowFailure(ad, "Another ad is on screen.");
        return;
    }
    // Having a reward handler at all is what makes the ad a rewarded one.
    StandInAdOverlay* shown = StandInAdOverlay::Create(ad->adUnitId(), onReward != nullptr, static_cast<float>(Seconds(AD_DURATION_MS, 5000)));
    if (!shown) {
        RaiseShowFailure(ad, "There is no screen to show the ad on.");
        return;
    }
    overlay = shown;
    if (onReward)
        shown->onRewardDue = [onReward] {
            if (PlatformCallbacks* c = PlatformCallbacks::Current()) c->After(0, [onReward] { onReward(Reward{"Reward", 1}); });
        };
    // The overlay's handlers run inside its Update or Close, so they just queue the real event for
    // the worker. Capturing `ad` keeps it alive while it is on screen, even if the game has let go
    // of it.
    shown->onClosed = [ad] {
        if (PlatformCallbacks* c = PlatformCallbacks::Current()) c->After(0, [ad] { ad->OnAdFullScreenContentClosed.Invoke(); });
    };
    // Queued before the overlay can raise anything, so the opened event comes before the reward
    // and the closed event: jobs due together run in the order they were added.
    callbacks->After(0, [ad] {
        ad->OnAdFullScreenContentOpened.Invoke();
        ad->OnAdImpressionRecorded.Invoke();
    });
}

void MobileAds::Initialize(std::function<void(const InitializationStatus*)> onComplete) {
    if (StandInAdService* service = StandInAdService::Current()) service->Initialize(std::move(onComplete));
}

// Ad handlers run on the worker, so work that touches the scene goes through here to get back to
// the main thread.
void MobileAds::RaiseOnMainThread(std::function<void()> work) { MainThread::Post(std::move(work)); }

void RewardedAd::Load(const std::string& adUnitId, const AdRequest&, std::function<void(std::shared_ptr<RewardedAd>, const AdError*)> onLoaded) {
    if (StandInAdService* service = StandInAdService::Current()) service->Load<RewardedAd>(adUnitId, std::move(onLoaded));
}

void RewardedAd::Show(std::function<void(const Reward&)> onUserEarnedReward) {
    // shared_from_this needs the ad to be owned by a shared_ptr, as those from Load are. An empty
    // handler is replaced by one that does nothing, because Show would otherwise treat the ad as
    // an interstitial.
    if (StandInAdService* service = StandInAdService::Current())
        service->Show(shared_from_this(), onUserEarnedReward ? std::move(onUserEarnedReward) : [](const Reward&) {});
}

void InterstitialAd::Load(const std::string& adUnitId, const AdRequest&,
                          std::function<void(std::shared_ptr<InterstitialAd>, const AdError*)> onLoaded) {
    if (StandInAdService* service = StandInAdService::Current()) service->Load<InterstitialAd>(adUnitId, std::move(onLoaded));
}

void InterstitialAd::Show() {
    // The null handler makes this an ad without a reward.
    if (StandInAdService* service = StandInAdService::Current()) service->Show(shared_from_this(), nullptr);
}

}  // namespace engine
