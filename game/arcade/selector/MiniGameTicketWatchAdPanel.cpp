/*
 * Offers a rewarded ad each time the panel is enabled, or asks for one to be loaded when none is
 * available. A press hides the panel while the ad runs. If the ad cannot be shown, pendingAd gives
 * the panel back, which runs OnEnable again.
 */
#include "game/arcade/selector/MiniGameTicketWatchAdPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/os/Analytics.h"
#include "game/ads/AdMobManager.h"

using QuillFramework::GoogleAdmob::AdMobManager;

void MiniGameTicketWatchAdPanel::OnEnable() {
    AdMobManager* ads = AdMobManager::instance;
    if (ads && ads->AdAvailable(adUnitName)) {
        engine::Log::Info("ads available");
        if (NotifTMP) NotifTMP->text = "Watch ad to get Tickets";
        // Shown again and again, the panel must still run one ad per press.
        if (AdButton && !buttonAttached) {
            // The listener holds a handle rather than a bare pointer, so a press after the
            // component is gone does nothing.
            AdButton->onClick.AddListener([self = engine::Handle<MiniGameTicketWatchAdPanel>(this)] {
                if (self) self->ConfirmButtonClicked();
            });
            buttonAttached = true;
        }
    } else {
        if (ads) ads->ReloadRewardedAd(adUnitName);
        engine::Log::Info("no ads available");
        if (NotifTMP) NotifTMP->text = "No ads available";
    }
    // A panel given back after a failed ad is not counted as opened by the player again.
    if (!pendingAd.Returning()) engine::Analytics::LogAppEvent("ads_panel_open", 1.0f, adUnitName, "Player opened the ads panel");
}

void MiniGameTicketWatchAdPanel::ConfirmButtonClicked() {
    AdMobManager* ads = AdMobManager::instance;
    if (pendingAd.OnScreen() || !ads || !ads->AdAvailable(adUnitName)) return;
    const engine::Handle<MiniGameTicketWatchAdPanel> self(this);
    // Listening and Shown come before ShowAds, so a failure reported straight away already finds
    // the panel waiting for it.
    pendingAd.Listen(*ads, [self] { return static_cast<bool>(self); }, [self] {
        if (self) self->OnAdFailedToShow();
    });
    pendingAd.Shown();
    ads->ShowAds(adUnitName);
    engine::Analytics::LogAppEvent("watch_ads_for_minigame_ticket", 1.0f, "Watched ads for free Minigame Tickets",
                                   "Player watched an ads to get Minigame Tickets");
    gameObject->SetActive(false);
}

void MiniGameTicketWatchAdPanel::OnAdFailedToShow() {
    engine::Log::Warning("The ticket ad could not be shown");
    // The player is given the panel back, which asks for another ad, and told why.
    pendingAd.GiveBack(gameObject);
    // Written after GiveBack, since OnEnable sets this same text when the panel comes back.
    if (NotifTMP) NotifTMP->text = AD_FAILED_TEXT;
}
