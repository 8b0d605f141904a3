/*
 * Fills in and reveals the flappy results. Awake hides the panel through its canvas group, and
 * Show copies the scores from the game manager once before starting the fade, so later score
 * changes do not appear. The jade balance is instead refreshed every frame.
 */
#include "game/arcade/flappy/FlappyGameOverPanel.h"

#include <string>

#include "engine/anim/Tween.h"
#include "game/arcade/flappy/FlappyGameManager.h"
#include "game/arcade/ResultsPanelFade.h"
#include "game/core/MoneyManager.h"

void FlappyGameOverPanel::Awake() {
    if (!canvasGroup) canvasGroup = GetComponent<engine::CanvasGroup>();
    ResultsPanelFade::Hide(canvasGroup);
}

void FlappyGameOverPanel::Update() {
    // Read every frame so that jade paid while the panel is open shows up.
    if (currentStellarJade && MoneyManager::Instance) currentStellarJade->text = std::to_string(MoneyManager::Instance->stellarJade.amount);
}

void FlappyGameOverPanel::Show() {
    FlappyGameManager* manager = FlappyGameManager::Instance;
    if (firstTimeShareBonusIcon)
        if (auto* label = firstTimeShareBonusIcon->GetComponentInChildren<engine::Text>(true))
            label->text = std::to_string(firstTimeShareBonusStellarJade) + " <sprite name=stellar-jade>";
    // Without a manager both scores read 0.
    if (currentScore) currentScore->text = "Score   " + std::to_string(manager ? manager->currentScore : 0);
    if (bestScore) bestScore->text = "Best score   " + std::to_string(manager ? manager->highscore : 0);
    ResultsPanelFade::FadeIn(canvasGroup);
}

void FlappyGameOverPanel::Share() {
    if (!gameOverFlash) return;
    // The tweens capture the image, not this panel, and are tied to the image's object as their
    // target.
    engine::Image* flash = gameOverFlash;
    auto alpha = [flash] { return flash->color.a; };
    auto setAlpha = [flash](float a) { flash->color.a = a; };
    auto seq = engine::Tweens::NewSequence();
    seq->SetTarget(flash->gameObject);
    // Runs in real time, so the flash plays even while game time is stopped.
    seq->SetUpdate(true);
    // Up to full in 0.1 seconds, then back to clear in 0.2, so 0.3 in all.
    seq->Append(engine::Tweens::To<float>(alpha, setAlpha, 1, 0.1f, flash->gameObject));
    seq->Append(engine::Tweens::To<float>(alpha, setAlpha, 0, 0.2f, flash->gameObject));
}

void FlappyGameOverPanel::HideAdsButton() {
    if (adsButton) adsButton->SetActive(false);
}
