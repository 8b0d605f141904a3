#pragma once
#include "game/ads/AdMobManager.h"

// The app's ad manager: pays for a watched ad by the name of its unit.
class AdmobManagerZippyTwirler : public QuillFramework::GoogleAdmob::AdMobManager {
public:
    static constexpr const char* ROLLS_UNIT = "reward_watch_for_rolls";
    static constexpr const char* DOUBLE_JADES_UNIT = "reward_watch_for_double_jades";
    static constexpr const char* TICKET_UNIT = "reward_watch_for_minigame_ticket";
    static constexpr int ROLLS_JADE = 8000;
    static constexpr int TICKETS = 5;

    void Start() override;
    void EarnAdReward(const QuillFramework::GoogleAdmob::AdMobUnit& unit) override;
};
