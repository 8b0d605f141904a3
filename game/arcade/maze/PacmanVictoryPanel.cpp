/*
 * Shows the result of a run on a panel that stays invisible and ignores input until Show fades it
 * in. Update keeps the jade total and the ad button current, reading the ad flags from
 * PacmanGameManager.
 */
#include "game/arcade/maze/PacmanVictoryPanel.h"

#include "engine/anim/Tween.h"
#include "game/arcade/maze/PacmanGameManager.h"
#include "game/core/MoneyManager.h"

void PacmanVictoryPanel::Awake() {
    canvasGroup = gameObject->GetComponent<engine::CanvasGroup>();
    if (!canvasGroup) canvasGroup = gameObject->AddComponent<engine::CanvasGroup>();
    canvasGroup->alpha = 0;
    canvasGroup->interactable = canvasGroup->blocksRaycasts = false;
}

void PacmanVictoryPanel::Start() {
    if (PacmanGameManager::Instance) PacmanGameManager::Instance->CheckAdsAvailability();
}

void PacmanVictoryPanel::Update() {
    if (currentStellarJade && MoneyManager::Instance) currentStellarJade->text = std::to_string(MoneyManager::Instance->stellarJade.amount);
    PacmanGameManager* manager = PacmanGameManager::Instance;
    if (adsButton && manager) {
        // The button goes away while an ad is being watched and for good once the second payout
        // was made.
        const bool offer = manager->AdsAvailable() && !manager->watchedAds && !manager->wachtedAdsForDoubleJade;
        if (adsButton->activeSelf() != offer) adsButton->SetActive(offer);
    }
}

// Needs Awake to have run, since it uses canvasGroup untested, and the manager's score and best to
// be final, since they are copied into the texts once.
void PacmanVictoryPanel::Show(bool isWin, float delay) {
    PacmanGameManager* manager = PacmanGameManager::Instance;
    if (victoryText) {
        victoryText->text = isWin ? "Victory!" : "Game Over";
        victoryText->color = isWin ? VICTORY_COLOR : GAME_OVER_COLOR;
    }
    if (manager) {
        if (currentScore) currentScore->text = "Score   " + std::to_string(manager->currentScore);
        if (bestScore) bestScore->text = "Best score   " + std::to_string(manager->HighScore);
        if (bonusStellarJade) bonusStellarJade->text = "+" + std::to_string(manager->GetJadeRewardAmount()) + "<sprite name=stellar-jade>";
    }
    engine::CanvasGroup* group = canvasGroup;
    // Drops a fade still running, so two do not drive the same alpha.
    engine::Tweens::Kill(group);
    auto fade = engine::Tweens::To<float>([group] { return group->alpha; }, [group](float a) { group->alpha = a; }, 1, 1, group);
    // Runs on real time, because game time is stopped when a run ends.
    fade->SetUpdate(true).SetDelay(delay);
    // Input opens only after the fade, so a tap cannot hit a half-visible button.
    fade->OnComplete([group] { group->interactable = group->blocksRaycasts = true; });
}

void PacmanVictoryPanel::HideAdsButton() {
    if (adsButton) adsButton->SetActive(false);
}
