#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace engine {

// The stand-in ad on screen: a full-screen card with a countdown and a close button. A rewarded ad
// earns its reward when the countdown ends; closing it earlier earns nothing. Counts real time, so it
// runs while the game's time is stopped.
class StandInAdOverlay : public Component {
public:
    static constexpr const char* OBJECT_NAME = "StandInAd";
    static constexpr const char* CLOSE_BUTTON_NAME = "CloseAd";

    // Null without a scene to draw in.
    static StandInAdOverlay* Create(const std::string& adUnitId, bool rewarded, float seconds);

    Text* countdownText = nullptr;
    Button* closeButton = nullptr;
    std::function<void()> onRewardDue;
    std::function<void()> onClosed;

    void Update() override;
    void Close();
    float Remaining() const { return remaining; }
    bool IsRewarded() const { return rewarded; }

private:
    void Refresh();
    float remaining = 0;
    bool rewarded = false;
    bool rewardDue = false;
    bool closing = false;
};

}  // namespace engine
