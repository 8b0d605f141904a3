/*
 * Drives the loading overlay from frame to frame and times the intro that swaps it for the warp
 * screen. LateUpdate polls AssetsManager and starts HideLoadingScreen once progress is exactly 1;
 * if the shared hideLoadingScreen flag is already set at Start, ShowWarpScreenWithoutIntro opens
 * the warp screen instead. The overlay's own flag and the one in AssetsManager keep the intro from
 * starting twice, and OpenLoadingScene clears both so that a sign-out replays it. The delayed
 * callbacks of intro and replay check a Handle, since they may fire after the overlay is gone.
 */
#include "game/warp/ui/LoadingScene.h"

#include <cmath>
#include <cstdio>

#include "auth/SessionListener.h"
#include "engine/anim/TransformTweens.h"
#include "engine/core/Files.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/RichText.h"
#include "game/core/AssetsManager.h"
#include "game/core/AudioManager.h"
#include "game/core/SoundEvents.h"
#include "game/core/ui/PanelSwitcher.h"
#include "game/catalogue/WarpType.h"
#include "game/warp/GachaManager.h"

namespace {
engine::TweenPtr FadeImage(engine::Graphic* g, float to, float seconds) {
    return engine::Tweens::To<float>([g] { return g->color.a; }, [g](float a) { g->color.a = a; }, to, seconds, g);
}
engine::TweenPtr FadeGroup(engine::CanvasGroup* g, float to, float seconds) {
    return engine::Tweens::To<float>([g] { return g->alpha; }, [g](float a) { g->alpha = a; }, to, seconds, g);
}
void SetActive(engine::GameObject* go, bool value) {
    if (go) go->SetActive(value);
}
}  // namespace

std::string LoadingScene::Dots(float counter) {
    // Rounded to the nearest whole number, halves to even.
    switch (static_cast<int>(std::nearbyint(counter))) {
        case 2: return " . ";
        case 3: return " . . ";
        case 4: return " . . . ";
        default: return "";
    }
}

// Takes a fraction: 0.256 gives "25.60%". Because of the rounding 0.99996 already reads "100.00%",
// while LateUpdate still waits for exactly 1.
std::string LoadingScene::ProgressText(float progress) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f%%", static_cast<double>(progress) * 100.0);
    return buffer;
}

void LoadingScene::Start() {
    // A second overlay leaves before it subscribes or sets ownsInstance, so its OnDestroy does not
    // touch the first one's subscriptions or the instance.
    if (instance && instance.Get() != this) {
        engine::Destroy(gameObject);
        return;
    }
    instance = this;
    ownsInstance = true;

    if (cloud) {
        cloud->localPosition.x = 0;
        engine::TransformTweens::LocalMoveX(cloud, 5, 10)->SetEase(engine::Ease::Linear).SetLoops(-1, engine::LoopType::Yoyo);
    }
    StartSway(true, transform()->localEulerAngles);

    if (auto* listener = QuillFramework::Auth::SessionListener::Instance) {
        sessionListener = listener;
        engine::Handle<LoadingScene> self(this);
        signedOutId = listener->OnSignedOut.Subscribe([self] {
            if (self) self->OpenLoadingScene();
        });
        const auto signedIn = [self] {
            if (self) self->SetIsSignedOut();
        };
        signedInId = listener->OnSignedIn.Subscribe(signedIn);
        tokenRefreshedId = listener->OnTokenRefreshed.Subscribe(signedIn);
    }

    // LateUpdate will not begin the intro while this flag is set, so the warp screen has to be
    // opened from here.
    if (AssetsManager::Instance && AssetsManager::Instance->hideLoadingScreen) StartCoroutine(ShowWarpScreenWithoutIntro());
}

void LoadingScene::OnDestroy() {
    if (auto* listener = sessionListener.Get()) {
        listener->OnSignedOut.Unsubscribe(signedOutId);
        listener->OnSignedIn.Unsubscribe(signedInId);
        listener->OnTokenRefreshed.Unsubscribe(tokenRefreshedId);
    }
    if (ownsInstance && instance.Get() == nullptr) instance.Reset();
}

// From a start angle of 0 with angle 3, y goes to 3 in CameraDuration seconds, then to -3, and
// swings between the two from then on. Both targets come from startRotation, not the current
// rotation, which keeps the swing centred.
void LoadingScene::StartSway(bool towardsPlus, engine::Vector3 startRotation) {
    engine::Vector3 target = startRotation;
    target.y += towardsPlus ? angle : -angle;
    CameraTween = engine::TransformTweens::Rotate(transform(), target, CameraDuration);
    CameraTween->SetEase(engine::Ease::InOutSine);
    if (towardsPlus) {
        CameraTween->OnComplete([this, startRotation] {
            engine::Vector3 back = startRotation;
            back.y -= angle;
            CameraTween = engine::TransformTweens::Rotate(transform(), back, CameraDuration);
            CameraTween->SetEase(engine::Ease::InOutSine).SetLoops(-1, engine::LoopType::Yoyo);
        });
    }
}

void LoadingScene::LateUpdate() {
    AssetsManager* assets = AssetsManager::Instance;
    const float progress = assets ? assets->loadingProgress : 0;
    if (progressBar) progressBar->fillAmount = progress;
    if (loadingProgressText) loadingProgressText->SetText(ProgressText(progress));
    dotCounter += 2 * engine::Time::deltaTime;
    if (dotCounter >= 4) dotCounter = 0;
    const bool failed = assets && assets->loadFailed;
    if (loadingText) loadingText->SetText(progress != 1.0f && !failed ? std::string(LOADING_TEXT) + Dots(dotCounter) : std::string());
    // A failed load never reaches 100%: say so instead of loading for ever.
    if (failed && loadFailureText && !loadFailureText->gameObject->activeInHierarchy()) {
        // Escaped because the problem text and the path may hold characters that rich text would
        // read as markup.
        loadFailureText->SetText(
            engine::RichText::Escape(FailureText(assets->loadFailure, engine::Files::Join(engine::Files::DataPath(), "player.log"))));
        // An inactive parent would keep the text hidden, so the chain is activated up to, but not
        // including, loadingPanel.
        for (engine::GameObject* go = loadFailureText->gameObject; go && go != loadingPanel; go = go->parent()) go->SetActive(true);
    }

    // HideLoadingScreen sets both flags before its first wait, which stops later frames from
    // starting it again.
    if (!hideLoadingScreen && assets && progress == 1.0f && !assets->hideLoadingScreen && !IsTesting) {
        StartCoroutine(HideLoadingScreen());
        if (progressBar) progressBar->gameObject->SetActive(false);
    }
}

std::string LoadingScene::FailureText(const std::string& problems, const std::string& logPath) {
    const std::string first = problems.substr(0, problems.find('\n'));
    return "The content could not be loaded: " + (first.empty() ? std::string("unknown problem") : first) + ". Details are in " +
           logPath;
}

// With the default times, counted from the start: at 0.5 s the title fades and the camera zooms,
// at 1.2 s the door moves and Transition fades in, at 3.25 s the blocker is opaque and the screens
// change behind it, at 3.75 s it is clear again, and at 4 s the music starts and the panel goes.
engine::Routine LoadingScene::HideLoadingScreen() {
    engine::Log::Info("hide loading screen");
    hideLoadingScreen = true;
    if (AssetsManager::Instance) AssetsManager::Instance->hideLoadingScreen = true;
    co_await engine::WaitForSeconds(0.5f);

    if (GameNameTMP) FadeImage(GameNameTMP, 0, 0.5f);
    if (cam) {
        engine::Camera* c = cam;
        engine::Tweens::To<float>([c] { return c->orthographicSize; }, [c](float s) { c->orthographicSize = s; }, zoomSize, Zoomtime, c);
        engine::TransformTweens::LocalMoveY(c->transform(), CamY, Movetime);
    }
    engine::Tweens::DelayedCall(0.7f, [self = engine::Handle<LoadingScene>(this)] {
        if (!self) return;
        self->AnimateDoor();
        if (self->Transition) FadeImage(self->Transition, 1, 0.5f);
    });
    co_await engine::WaitForSeconds(Zoomtime);

    PanelSwitcher* switcher = PanelSwitcher::Instance;
    if (switcher && switcher->uiBlocker) {
        engine::CanvasGroup* blocker = switcher->uiBlocker;
        engine::Handle<LoadingScene> self(this);
        FadeGroup(blocker, 1, 0.5f)->SetDelay(0.75f).OnComplete([self, blocker] {
            if (!self) return;
            if (self->Transition) FadeImage(self->Transition, 0, 0.2f);
            FadeGroup(blocker, 0, 0.5f)->OnComplete([self] {
                if (self) self->OnLoadingScreenHide.Invoke();
            });
            // The zoom has run out by now, because the blocker's fade is queued a full Zoomtime
            // after it began; a zoom still running would overwrite this size.
            if (self->cam) self->cam->orthographicSize = 5;
            SetActive(self->BannerCanvas, true);
            if (GachaManager::Instance) GachaManager::Instance->SwapWarpType(static_cast<int>(WarpType::CharacterWarp));
            self->OnLoadingScreenHide.Invoke();
        });
    }
    // Must outlast the blocker's 0.75 s delay and 0.5 s fade, or the panel would vanish before the
    // screen is covered.
    co_await engine::WaitForSeconds(2);

    StartBackgroundMusic();
    SetActive(loadingPanel, false);
}

// Runs again after a replayed intro, so the earlier music is cleaned up before new music is set
// up.
void LoadingScene::StartBackgroundMusic() {
    AudioManager* audio = AudioManager::Instance;
    if (!audio) return;
    audio->CleanUpBackgroundMusic();
    audio->InitializeBackgroundMusic(SoundEvents::Instance ? SoundEvents::Instance->backgroundTheme : engine::EventReference{"backgroundTheme"});
    audio->SetBackgroundMusicParameter(BACKGROUND_MUSIC_VOLUME, 1);
}

// With no GachaManager the wait ends at once and the banner switch is skipped, but the music still
// starts.
engine::Routine LoadingScene::ShowWarpScreenWithoutIntro() {
    SetActive(loadingPanel, false);
    SetActive(BannerCanvas, true);
    if (cam) cam->orthographicSize = 5;
    // The banner list fills on the switch to character banners, which must come after the engine built its lists.
    auto listsBuilt = engine::WaitUntil([] { return !GachaManager::Instance || GachaManager::Instance->currentSelectedBanner != nullptr; });
    co_await listsBuilt;
    if (GachaManager::Instance) GachaManager::Instance->SwapWarpType(static_cast<int>(WarpType::CharacterWarp));
    StartBackgroundMusic();
}

// Plays four equal steps, 0.15 s each when DoorAnimTime is 0.6. Append queues the scaling behind
// the previous step and Join runs the move beside it; linear easing avoids a slowdown at the step
// boundaries. The last step takes the scale to 0 while the height returns from -3.75 to 0.
void LoadingScene::AnimateDoor() {
    if (!Door) return;
    auto sequence = engine::Tweens::NewSequence();
    sequence->SetTarget(Door->gameObject);
    const float step = DoorAnimTime / 4;
    const float steps[4][2] = {{0.75f, -1.25f}, {0.5f, -2.5f}, {0.25f, -3.75f}, {0, 0}};
    engine::Transform* door = Door;
    for (const auto& s : steps) {
        const float scaleY = s[0], height = s[1];
        auto scale = engine::Tweens::To<float>([door] { return door->localScale.y; }, [door](float v) { door->localScale.y = v; }, scaleY, step,
                                               door->gameObject);
        scale->SetEase(engine::Ease::Linear);
        auto move = engine::TransformTweens::LocalMoveY(door, height, step);
        move->SetEase(engine::Ease::Linear);
        sequence->Append(scale);
        sequence->Join(move);
    }
}

// Despite its name this records a sign-in: OpenLoadingScene ignores a sign-out unless this flag
// was raised before it.
void LoadingScene::SetIsSignedOut() {
    engine::Log::Info("signin");
    IsLoginIngame = true;
}

void LoadingScene::OpenLoadingScene() {
    if (!IsLoginIngame) return;
    engine::Log::Info("singout from game loading scene");
    if (GameNameTMP) FadeImage(GameNameTMP, 1, 0.5f);
    // With progress still at 1, clearing both flags lets LateUpdate start the intro again.
    hideLoadingScreen = false;
    if (AssetsManager::Instance) AssetsManager::Instance->hideLoadingScreen = false;

    PanelSwitcher* switcher = PanelSwitcher::Instance;
    if (!switcher || !switcher->uiBlocker) return;
    engine::CanvasGroup* blocker = switcher->uiBlocker;
    engine::Handle<LoadingScene> self(this);
    // The banner and the loading panel change places 0.4 s after the sign-out, when the blocker
    // hides the switch.
    FadeGroup(blocker, 1, 0.3f)->SetDelay(0.1f).OnComplete([self, blocker] {
        if (!self) return;
        SetActive(self->BannerCanvas, false);
        FadeGroup(blocker, 0, 0.3f)->OnComplete([self] {
            if (self) self->OnLoadingScreenHide.Invoke();
        });
        self->gameObject->SetActive(true);
        SetActive(self->loadingPanel, true);
        self->IsLoginIngame = false;
        self->OnLoadingScreenHide.Invoke();
    });
}
