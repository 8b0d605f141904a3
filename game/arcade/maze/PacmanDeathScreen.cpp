/*
 * Offers the player a respawn for watching an ad, with a countdown that ends in game over. Both
 * ways of showing the screen meet in Appear, which fades it in and starts the countdown coroutine.
 * That coroutine checks the manager and the shown flag every frame, so Hide ends it without
 * stopping it directly.
 */
#include "game/arcade/maze/PacmanDeathScreen.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/arcade/maze/PacmanGameManager.h"

void PacmanDeathScreen::Awake() {
    canvasGroup = gameObject->GetComponent<engine::CanvasGroup>();
    if (!canvasGroup) canvasGroup = gameObject->AddComponent<engine::CanvasGroup>();
    canvasGroup->alpha = 0;
    canvasGroup->interactable = canvasGroup->blocksRaycasts = false;
}

void PacmanDeathScreen::ShowDeathScreen() {
    PacmanGameManager* manager = PacmanGameManager::Instance;
    if (!manager) return;
    if (!manager->AdsAvailable()) {
        manager->ShowGameOver();
        return;
    }
    remaining = COUNTDOWN_SECONDS;
    if (noticeText) noticeText->text.clear();
    Appear();
}

// Leaves the remaining time as it was, so the countdown goes on from there: with 3.2 seconds left,
// it resumes at 3.2.
void PacmanDeathScreen::ShowAfterFailedAd() {
    if (!PacmanGameManager::Instance) return;
    if (noticeText) noticeText->text = AD_FAILED_TEXT;
    Appear();
}

void PacmanDeathScreen::Appear() {
    StopAllCoroutines();  // one countdown at a time
    shown = true;
    engine::CanvasGroup* group = canvasGroup;
    // A fade still running would work on the same alpha; the group is the key by which Hide finds
    // this one too.
    engine::Tweens::Kill(group);
    engine::Tweens::To<float>([group] { return group->alpha; }, [group](float a) { group->alpha = a; }, 1, 0.5f, group)->SetUpdate(true);
    group->interactable = group->blocksRaycasts = true;
    StartCoroutine(StartCountDown());
}

void PacmanDeathScreen::Hide() {
    shown = false;  // a running countdown sees this and ends
    engine::Tweens::Kill(canvasGroup);
    canvasGroup->alpha = 0;
    canvasGroup->interactable = canvasGroup->blocksRaycasts = false;
}

engine::Routine PacmanDeathScreen::StartCountDown() {
    bool reachedZero = false;
    while (true) {
        PacmanGameManager* manager = PacmanGameManager::Instance;
        if (!manager || !shown) co_return;
        // Tested before the zero check, so an ad completed as time runs out still counts.
        if (manager->watchedAds) {
            Hide();
            co_return;
        }
        // Acted on one frame after the time ran out, so the text showing 0 is set before the game
        // ends.
        if (reachedZero) {
            manager->ShowGameOver();
            co_return;
        }
        remaining = std::clamp(remaining - engine::Time::unscaledDeltaTime, 0.0f, COUNTDOWN_SECONDS);
        // Rounded down: 4.9 seconds shows as 4, and 0 stands for the whole last second.
        if (countdownText) countdownText->text = "Watch a video to respawn\n" + std::to_string(static_cast<int>(std::floor(remaining)));
        reachedZero = remaining <= 0;
        co_await engine::NextFrame();
    }
}
