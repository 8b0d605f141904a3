#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

// The ticket ad panel: offers the rewarded ad that pays minigame tickets, or asks for one to be loaded.
class MiniGameTicketWatchAdPanel : public engine::Component {
public:
    static constexpr const char* DEFAULT_AD_UNIT = "reward_watch_for_minigame_ticket";

    engine::Button* AdButton = nullptr;
    engine::Text* NotifTMP = nullptr;
    std::string adUnitName = DEFAULT_AD_UNIT;

    // Each time the panel is shown.
    void OnEnable() override;
    void ConfirmButtonClicked();

private:
    bool buttonAttached = false;
};
