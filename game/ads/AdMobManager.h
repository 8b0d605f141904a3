#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "game/ads/InterstitialAdUnit.h"
#include "game/ads/RewardedAdUnit.h"

namespace QuillFramework::GoogleAdmob {

class ConsentFormManager;

// The app's one front to the ad service and its consent: gathers consent, initialises the service once
// requests are allowed, keeps one loaded ad per unit and shows, reloads and answers for units by name.
// What a watched ad pays is EarnAdReward's, which the app's subclass replaces. Long-lived.
class AdMobManager : public engine::Component {
public:
    static inline AdMobManager* instance = nullptr;
    // Unset until an initialisation completed; true after a successful one, unset again after a failure.
    static inline std::optional<bool> isInitialized;
    static constexpr float LOADING_OVERLAY_SECONDS = 1;

    std::vector<RewardedAdUnit> rewardedAdUnits;
    std::vector<InterstitialAdUnit> interstitialAdUnits;
    // Shown for a moment when a rewarded ad is asked for and none is loaded.
    engine::GameObject* AdLoadingOverlay = nullptr;

    engine::Event<> OnAdLoadedEvent;
    engine::Event<> OnAdFailedToLoadEvent;
    // A rewarded ad opened.
    engine::Event<> OnAdOpeningEvent;
    // A loaded ad could not be shown.
    engine::Event<> OnAdFailedToShowEvent;
    // After a reward was paid.
    engine::Event<> OnUserEarnedRewardEvent;
    // Any ad closed.
    engine::Event<> OnAdClosedEvent;

    ConsentFormManager* consentFormManager = nullptr;

    // Pays for a watched rewarded ad or a closed interstitial; always called on the main thread.
    virtual void EarnAdReward(const AdMobUnit& unit);

    bool AdAvailable(const std::string& adUnitName) const;
    void ShowAds(const std::string& adUnitName);
    void ReloadRewardedAd(const std::string& adUnitName);
    void ReloadRewardedAds();
    bool NeedToShowPrivacyButton() const;
    void OpenPrivacyOptions();
    void ShowAdsLoadingOverlayTesting();
    // True while an initialisation has been asked for and has not completed.
    static bool IsInitializing() { return initializing; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine StartRoutine();
    engine::Routine ShowAdsLoadingOverlay();
    void InitializeGoogleMobileAds();
    void OnInitializationComplete(bool ok, const std::vector<std::pair<std::string, bool>>& adapters);
    void SortAndCheckUnits();
    // For either kind of unit: load into it, take what the load brought, reload after a close.
    template <typename Unit>
    void LoadAd(Unit& unit);
    template <typename Unit, typename Ad>
    void OnLoaded(unsigned loadId, std::shared_ptr<Ad> ad, const std::string& error);
    template <typename Unit>
    void OnClosed(const engine::FullScreenAd* ad);
    template <typename Unit>
    std::vector<Unit>& UnitsOf();
    void ShowRewardedAd(RewardedAdUnit& unit);
    void ShowInterstitialAd(InterstitialAdUnit& unit);

    static inline bool initializing = false;
    unsigned nextLoadId = 0;
};

}  // namespace QuillFramework::GoogleAdmob
