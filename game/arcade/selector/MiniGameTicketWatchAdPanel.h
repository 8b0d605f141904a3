#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ads/PanelAd.h"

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
    void OnAdFailedToShow();

    bool buttonAttached = false;
    // Heard from the first press on, once per manager: the panel is built hidden, before any ad runs.
    QuillFramework::GoogleAdmob::PanelAd pendingAd;
};
