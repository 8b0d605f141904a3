/*
 * Gives a free jade claim once the cooldown has passed and otherwise offers a rewarded ad from the
 * same button. CanGetFreeRoll decides between the two from the stored claim time and writes the
 * labels as it goes; Update asks it each frame and a press asks it again. A free claim pays and
 * saves first, then stores the new time and plans the reminder. An ad is tracked by pendingAd
 * until it closes or fails, and its reward is paid by the ad manager, not here.
 */
#include "game/ads/WatchAdsPanel.h"

#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/os/Analytics.h"
#include "game/ads/AdMobManager.h"
#include "game/core/DataPersistenceManager.h"
#include "game/core/MoneyManager.h"

using QuillFramework::GoogleAdmob::AdMobManager;
using supabase::QuillFramework::Scripts::SaveLoadSystem::DataPersistenceManager;

std::string WatchAdsPanel::FormatRemaining(std::chrono::seconds remaining) {
    // The sign is dropped, so a span of -5 seconds reads "05s".
    const long long total = remaining.count() < 0 ? -remaining.count() : remaining.count();
    // Hours wrap at 24: 90,000 seconds are 25 hours and read "01h 00m 00s".
    const long long hours = total / 3600 % 24, minutes = total / 60 % 60, seconds = total % 60;
    char text[80];
    if (hours == 0 && minutes != 0) {
        std::snprintf(text, sizeof text, "%02lldm %02llds", minutes, seconds);
    } else if (hours != 0) {
        std::snprintf(text, sizeof text, "%02lldh %02lldm %02llds", hours, minutes, seconds);
    } else {
        std::snprintf(text, sizeof text, "%02llds", seconds);
    }
    return text;
}

void WatchAdsPanel::Start() {
    started = true;
    // Has to be read before the scheduling call at the end of Start, which parses this string.
    lastDailyFreeRollTimeString = engine::Settings::GetString(LAST_FREE_ROLL_KEY, "");
    if (confirmButton)
        confirmButton->onClick.AddListener([self = engine::Handle<WatchAdsPanel>(this)] {
            if (self) self->ConfirmButtonClicked();
        });
    if (AdMobManager* ads = AdMobManager::instance) {
        engine::Handle<WatchAdsPanel> self(this);
        // Turns false once this panel is gone. As pendingAd is a member of the panel, this also
        // covers it, as Listen requires.
        const auto alive = [self] { return static_cast<bool>(self); };
        ads->OnUserEarnedRewardEvent.Subscribe(alive, [self] {
            if (self) self->gameObject->SetActive(false);
        });
        pendingAd.Listen(*ads, alive, [self] {
            if (self) self->OnAdFailedToShow();
        });
    }
    // The reminder names this channel by its id, so the channel is registered before anything is
    // scheduled.
    if (engine::LocalNotifications* center = engine::LocalNotifications::Current()) center->RegisterNotificationChannel(defaultChannel);
    ScheduleDailyRewardNotification();
}

void WatchAdsPanel::OnEnable() {
    // Asks for a load as soon as the panel opens, so that an ad may be ready by the time the
    // player presses.
    if (AdMobManager* ads = AdMobManager::instance)
        if (!ads->AdAvailable(adUnitName)) ads->ReloadRewardedAd(adUnitName);
    // Returning() is true only while GiveBack activates the panel. The failure text therefore
    // shows only after a failed show, and that return is not logged as the player opening the
    // panel.
    if (adFailedText) adFailedText->gameObject->SetActive(pendingAd.Returning());
    if (!pendingAd.Returning()) engine::Analytics::LogAppEvent("ads_panel_open", 1.0f, adUnitName, "Player opened the ads panel");
}

void WatchAdsPanel::OnAdFailedToShow() {
    engine::Log::Warning("The free-pulls ad could not be shown");
    // The player is given the panel back, which asks for another ad, and told why.
    pendingAd.GiveBack(gameObject);
}

void WatchAdsPanel::Update() {
    // Runs before the null check so that the cooldown label keeps counting without a button label.
    // It also sets "Watch video", which the branch below replaces when no ad is ready.
    const bool free = CanGetFreeRoll();
    AdMobManager* ads = AdMobManager::instance;
    if (!buttonText) return;
    if (free || (ads && ads->AdAvailable(adUnitName))) {
        buttonText->fontSize = LABEL_SIZE;
    } else {
        buttonText->fontSize = WAIT_LABEL_SIZE;
        buttonText->text = "Try again later";
    }
}

// Besides answering, this refreshes the labels, and once a stored time is read,
// lastDailyFreeRollTime and timeRemaining too.
bool WatchAdsPanel::CanGetFreeRoll() {
    auto offerFree = [this](const std::string& cooldown) {
        if (cooldownText) cooldownText->text = cooldown;
        if (buttonText) buttonText->text = "Free Gems";
        return true;
    };
    const auto parsed = engine::LocalClock::Parse(lastDailyFreeRollTimeString);
    // Nothing stored, or a time that cannot be read: no claim to wait for.
    if (!parsed) return offerFree("");
    lastDailyFreeRollTime = *parsed;
    const auto elapsed = std::chrono::duration_cast<std::chrono::seconds>(engine::LocalClock::Now() - lastDailyFreeRollTime);
    const std::chrono::seconds cooldown(static_cast<long long>(FREE_ROLLS_COOLDOWN_HOURS * 3600));
    // With a claim at 08:00 and the clock at 17:30, 34,200 of 43,200 seconds have passed; the
    // 9,000 left read "02h 30m 00s". At 20:00 the claim is free again.
    timeRemaining = cooldown - elapsed;
    if (elapsed >= cooldown) return offerFree("Get some free Gems everyday");
    remainingTimeString = FormatRemaining(timeRemaining);
    if (cooldownText) cooldownText->text = "Free Gems in: \n" + remainingTimeString;
    if (buttonText) buttonText->text = "Watch video";
    return false;
}

void WatchAdsPanel::ConfirmButtonClicked() {
    if (CanGetFreeRoll()) {
        if (MoneyManager::Instance) MoneyManager::Instance->Add(CurrencyType::StellarJade, FREE_JADE);
        if (DataPersistenceManager::instance) DataPersistenceManager::instance->SaveToLocal();
        // Starts the wait at once, so a further press takes the ad branch.
        ResetFreeRollsCooldown();
        engine::Analytics::LogAppEvent("get_free_rolls", 1.0f, "Daily free rolls obtained", "Player obtained the daily free rolls");
    } else {
        AdMobManager* ads = AdMobManager::instance;
        // Leaves the panel open when an ad is already up or none is ready.
        if (pendingAd.OnScreen() || !ads || !ads->AdAvailable(adUnitName)) return;
        // Marked before the show, because PanelAd ignores a failure event while no ad is marked as
        // on screen.
        pendingAd.Shown();
        ads->ShowAds(adUnitName);
        engine::Analytics::LogAppEvent("watch_ads_for_free_rolls", 1.0f, "Watched ads for free rolls", "Player watched an ads to get free rolls");
    }
    gameObject->SetActive(false);
}

void WatchAdsPanel::ResetFreeRollsCooldown() {
    // The field is what CanGetFreeRoll reads, the setting is what the next Start reads; both must
    // change together.
    lastDailyFreeRollTimeString = engine::LocalClock::Format(engine::LocalClock::Now());
    engine::Settings::SetString(LAST_FREE_ROLL_KEY, lastDailyFreeRollTimeString);
    ScheduleDailyRewardNotification();
}

void WatchAdsPanel::ScheduleDailyRewardNotification() {
    const auto claimed = engine::LocalClock::Parse(lastDailyFreeRollTimeString);
    if (!claimed) return;
    const auto fireTime = *claimed + std::chrono::seconds(static_cast<long long>(FREE_ROLLS_COOLDOWN_HOURS * 3600));
    engine::LocalNotifications* center = engine::LocalNotifications::Current();
    if (!center) return;
    // Cancelled before the check for a past time, so an outdated reminder goes even when no new
    // one follows. The fixed id lets repeated scheduling replace the reminder instead of adding
    // another.
    center->CancelNotification(dailyFreePullNotificationID);
    // A reminder for a time already past would only announce what the panel shows anyway.
    if (fireTime <= engine::LocalClock::Now()) return;
    engine::LocalNotification notification;
    notification.title = "Daily free pulls";
    notification.text = "You can claim your daily free pulls now!";
    notification.smallIcon = "quillfen_loopline_notify_icon_small";
    notification.largeIcon = "quillfen_loopline_notify_icon_large";
    notification.color = engine::Color(0.737f, 0.835f, 0.882f, 1.0f);
    notification.fireTime = fireTime;
    center->SendNotificationWithExplicitID(notification, defaultChannel.id, dailyFreePullNotificationID);
    engine::Log::Info("Scheduled Android notifcation at: " + engine::LocalClock::Format(fireTime));
}
