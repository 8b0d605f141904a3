/*
 * Shows load progress on a simpler overlay and removes it behind a fade once loading ends. Two
 * routines run side by side: one started in Start waits for the moment to play the music, the
 * other is started by LateUpdate when progress is exactly 1. They meet through the
 * hideLoadingScreen flag in AssetsManager, which LateUpdate sets and the music routine waits for.
 */
#include "game/warp/ui/LoadingScreen.h"

#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/core/AssetsManager.h"
#include "game/core/AudioManager.h"
#include "game/core/SoundEvents.h"
#include "game/core/ui/PanelSwitcher.h"
#include "game/warp/ui/LoadingScene.h"

void LoadingScreen::Start() { StartCoroutine(WaitThenPlayMusic()); }

engine::Routine LoadingScreen::WaitThenPlayMusic() {
    if (AssetsManager::Instance && AssetsManager::Instance->allAssetsLoaded) {
        PlayBackgroundMusic();
        co_return;
    }
    // The 3 s that follow match HideLoadingScreen, whose blocker turns opaque after 0.5 + 0.5 +
    // 1.5 + 0.5 = 3 s, so the music comes in about when the panel goes.
    auto hiding = engine::WaitUntil([] { return AssetsManager::Instance && AssetsManager::Instance->hideLoadingScreen; });
    co_await hiding;
    co_await engine::WaitForSeconds(3);
    PlayBackgroundMusic();
}

void LoadingScreen::PlayBackgroundMusic() {
    AudioManager* audio = AudioManager::Instance;
    if (!audio) return;
    audio->InitializeBackgroundMusic(SoundEvents::Instance ? SoundEvents::Instance->backgroundTheme : engine::EventReference{"backgroundTheme"});
    audio->SetBackgroundMusicParameter(LoadingScene::BACKGROUND_MUSIC_VOLUME, 1);
}

void LoadingScreen::LateUpdate() {
    AssetsManager* assets = AssetsManager::Instance;
    const float progress = assets ? assets->loadingProgress : 0;
    if (progressBar) progressBar->fillAmount = progress;
    if (loadingProgressText) loadingProgressText->SetText(LoadingScene::ProgressText(progress));
    dotCounter += 2 * engine::Time::deltaTime;
    if (dotCounter >= 4) dotCounter = 0;
    if (loadingText)
        loadingText->SetText(progress != 1.0f ? std::string(LoadingScene::LOADING_TEXT) + LoadingScene::Dots(dotCounter) : std::string());
    // Both flags are set before the routine starts, so the next frame cannot start a second one.
    if (!hideLoadingScreen && assets && progress == 1.0f && !assets->hideLoadingScreen) {
        hideLoadingScreen = true;
        assets->hideLoadingScreen = true;
        StartCoroutine(HideLoadingScreen());
    }
}

engine::Routine LoadingScreen::HideLoadingScreen() {
    co_await engine::WaitForSeconds(0.5f);
    if (progressBar) progressBar->gameObject->SetActive(false);
    co_await engine::WaitForSeconds(0.5f);
    if (trainAnimator) trainAnimator->SetTrigger("Move");
    PanelSwitcher* switcher = PanelSwitcher::Instance;
    if (!switcher || !switcher->uiBlocker) co_return;
    engine::CanvasGroup* blocker = switcher->uiBlocker;
    engine::Handle<LoadingScreen> self(this);
    auto get = [blocker] { return blocker->alpha; };
    auto set = [blocker](float a) { blocker->alpha = a; };
    engine::Tweens::To<float>(get, set, 1, 0.5f, blocker)->SetDelay(1.5f).OnComplete([self, blocker, get, set] {
        // Started before the check on self: the blocker belongs to PanelSwitcher and would stay
        // opaque over the screen if this overlay had been destroyed during the fade.
        engine::Tweens::To<float>(get, set, 0, 0.5f, blocker);
        if (!self) return;
        if (self->loadingPanel) self->loadingPanel->SetActive(false);
        self->OnLoadingScreenHide.Invoke();
    });
}
