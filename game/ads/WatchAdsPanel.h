#pragma once
#include <chrono>
#include <string>

#include "engine/core/Component.h"
#include "engine/os/LocalClock.h"
#include "engine/os/LocalNotifications.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ads/PanelAd.h"

// The free-pulls panel: 12,800 Stellar Jade once every 12 hours, otherwise a rewarded ad, and a local
// notification for when the next free claim is due.
class WatchAdsPanel : public engine::Component {
public:
    engine::Text* cooldownText = nullptr;
    engine::Button* confirmButton = nullptr;
    engine::Text* buttonText = nullptr;
    // Says that the last ad could not be shown; hidden when the player opens the panel.
    engine::Text* adFailedText = nullptr;
    std::string adUnitName = "reward_watch_for_rolls";
    std::string remainingTimeString;
    static constexpr double FREE_ROLLS_COOLDOWN_HOURS = 12.0;
    std::string lastDailyFreeRollTimeString;
    engine::LocalClock::TimePoint lastDailyFreeRollTime{};
    std::chrono::seconds timeRemaining{0};
    engine::NotificationChannel defaultChannel{"default_channel", "Default Channel", 3, "Generic notifications"};
    int dailyFreePullNotificationID = 10000;

    static constexpr const char* LAST_FREE_ROLL_KEY = "LastFreeRollTime";
    static constexpr int FREE_JADE = 12800;
    static constexpr const char* AD_FAILED_TEXT = "The video could not be shown.";
    // The label's sizes when it offers something and when it asks to wait.
    static constexpr float LABEL_SIZE = 26;
    static constexpr float WAIT_LABEL_SIZE = 20;

    // "30s", "05m 07s", "03h 00m 09s": the hours, minutes and seconds of a span (whole days dropped).
    static std::string FormatRemaining(std::chrono::seconds remaining);

    void Start() override;
    void OnEnable() override;
    void Update() override;

    void ConfirmButtonClicked();
    bool CanGetFreeRoll();
    void ResetFreeRollsCooldown();
    void ScheduleDailyRewardNotification();

private:
    void OnAdFailedToShow();

    bool started = false;
    QuillFramework::GoogleAdmob::PanelAd pendingAd;
};
