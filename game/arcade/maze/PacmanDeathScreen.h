#pragma once
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

// The overlay after a death: offers a rewarded ad to respawn for ten real-time seconds, then ends the
// game. Without an ad ready it ends the game at once.
class PacmanDeathScreen : public engine::Component {
public:
    engine::Text* countdownText = nullptr;
    // Says why the screen came back after the player chose the ad; empty otherwise.
    engine::Text* noticeText = nullptr;
    engine::CanvasGroup* canvasGroup = nullptr;

    static constexpr float COUNTDOWN_SECONDS = 10;
    static constexpr const char* AD_FAILED_TEXT = "The video could not be shown.";

    void Awake() override;
    void ShowDeathScreen();
    // Back after an ad that could not be shown: the same choices, the countdown going on from where it stopped.
    void ShowAfterFailedAd();
    void Hide();
    bool Shown() const { return shown; }

private:
    engine::Routine StartCountDown();
    void Appear();
    bool shown = false;
    float remaining = COUNTDOWN_SECONDS;
};
