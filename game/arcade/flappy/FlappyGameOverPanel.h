#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// The flappy results: the score and the best score, faded in a moment after the crash.
class FlappyGameOverPanel : public engine::Component {
public:
    engine::Image* gameOverFlash = nullptr;
    engine::Text* currentScore = nullptr;
    engine::Text* bestScore = nullptr;
    engine::Text* bonusStellarJade = nullptr;
    engine::Text* currentStellarJade = nullptr;
    engine::Image* screenshotImage = nullptr;
    engine::GameObject* backgroundDim = nullptr;
    engine::GameObject* panel = nullptr;
    engine::GameObject* adsButton = nullptr;
    engine::GameObject* firstTimeShareBonusIcon = nullptr;
    int32_t firstTimeShareBonusStellarJade = 10000;
    engine::CanvasGroup* canvasGroup = nullptr;

    void Show();
    // A camera flash over the screen.
    void Share();
    void HideAdsButton();

    void Awake() override;
    void Update() override;
};
