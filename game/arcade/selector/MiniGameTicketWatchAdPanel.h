#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace QuillFramework::GoogleAdmob {
class AdMobManager;
}

// The ticket ad panel: offers the rewarded ad that pays minigame tickets, or asks for one to be loaded.
class MiniGameTicketWatchAdPanel : public engine::Component {
public:
    static constexpr const char* DEFAULT_AD_UNIT = "reward_watch_for_minigame_ticket";
    static constexpr const char* AD_FAILED_TEXT = "The video could not be shown.";

    engine::Button* AdButton = nullptr;
    engine::Text* NotifTMP = nullptr;
    std::string adUnitName = DEFAULT_AD_UNIT;

    // Each time the panel is shown.
    void OnEnable() override;
    void ConfirmButtonClicked();

private:
    // Hears how the ad it asked for ended; once per manager.
    void Listen(QuillFramework::GoogleAdmob::AdMobManager& ads);
    void OnAdFailedToShow();

    bool buttonAttached = false;
    // From the show until the ad closed or could not be shown.
    bool adOnScreen = false;
    // Shown again by a failed show rather than by the player.
    bool returning = false;
    engine::Handle<QuillFramework::GoogleAdmob::AdMobManager> heard;
};
