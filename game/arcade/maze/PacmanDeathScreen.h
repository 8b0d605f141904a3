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
    engine::CanvasGroup* canvasGroup = nullptr;

    static constexpr float COUNTDOWN_SECONDS = 10;

    void Awake() override;
    void ShowDeathScreen();
    void Hide();
    bool Shown() const { return shown; }

private:
    engine::Routine StartCountDown();
    bool shown = false;
};
