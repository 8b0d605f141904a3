#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

// The result panel at the end of a run: "Victory!" or "Game Over", the score, the level's best, the
// jade paid, and an ad that pays the jade a second time.
class PacmanVictoryPanel : public engine::Component {
public:
    engine::Text* victoryText = nullptr;
    engine::Text* currentScore = nullptr;
    engine::Text* bestScore = nullptr;
    engine::Text* bonusStellarJade = nullptr;
    engine::Text* currentStellarJade = nullptr;
    engine::GameObject* backgroundDim = nullptr;
    engine::GameObject* panel = nullptr;
    engine::GameObject* adsButton = nullptr;
    engine::CanvasGroup* canvasGroup = nullptr;

    static constexpr engine::Color VICTORY_COLOR{1, 235.0f / 255, 4.0f / 255, 1};
    static constexpr engine::Color GAME_OVER_COLOR{1, 0, 0, 1};

    void Awake() override;
    void Start() override;
    void Update() override;
    // Fills the texts, then fades in over 1 s of real time after `delay` seconds.
    void Show(bool isWin, float delay);
    void HideAdsButton();
    bool Interactive() const { return canvasGroup && canvasGroup->interactable; }
};
