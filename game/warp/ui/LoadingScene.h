#pragma once
#include <string>

#include "engine/anim/Tween.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace QuillFramework::Auth {
class SessionListener;
}

// The main scene's loading overlay: shows the catalogue progress, then plays the intro that opens the
// warp screen and starts the background music; replays it after a sign-out.
class LoadingScene : public engine::Component {
public:
    static inline engine::Handle<LoadingScene> instance;
    static constexpr const char* LOADING_TEXT = "Loading, this might take a moment ";
    static constexpr const char* BACKGROUND_MUSIC_VOLUME = "background_music_volume";

    // Scene values.
    engine::Image* progressBar = nullptr;
    engine::Text* loadingProgressText = nullptr;
    engine::Text* loadingText = nullptr;
    engine::Text* GameNameTMP = nullptr;
    engine::GameObject* loadingPanel = nullptr;
    engine::Image* Transition = nullptr;
    engine::GameObject* BannerCanvas = nullptr;
    // Shown instead of the loading text when the catalogue cannot be loaded: what failed and where the log is.
    engine::Text* loadFailureText = nullptr;
    engine::Camera* cam = nullptr;
    float zoomSize = 2.5f;
    float Zoomtime = 1.5f;
    float CamY = 1.5f;
    float Movetime = 1.5f;
    engine::Transform* Door = nullptr;
    float DoorAnimTime = 0.6f;
    engine::Transform* cloud = nullptr;
    float angle = 3;
    float CameraDuration = 4;
    bool IsTesting = false;
    // Raised twice per hide, 0.5 s apart; every listener must be safe to run twice.
    engine::Event<> OnLoadingScreenHide;

    bool hideLoadingScreen = false;
    float dotCounter = 0;
    bool IsLoginIngame = false;
    engine::TweenPtr CameraTween;

    // Sign-out replay (listener of the signed-out event).
    void OpenLoadingScene();
    // Listener of the signed-in and token-refreshed events.
    void SetIsSignedOut();
    engine::Routine HideLoadingScreen();

    // The dots after the loading text for a dot counter value.
    static std::string Dots(float dotCounter);
    static std::string ProgressText(float progress);
    // The first problem of a failed catalogue load and where the log with all of them is.
    static std::string FailureText(const std::string& problems, const std::string& logPath);

    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void StartSway(bool towardsPlus, engine::Vector3 startRotation);
    void AnimateDoor();
    void StartBackgroundMusic();
    // Back in the main scene after a minigame: no intro, so open the warp screen and start the music here.
    engine::Routine ShowWarpScreenWithoutIntro();
    bool ownsInstance = false;
    // The auth events this overlay listens to, removed when it goes.
    engine::Handle<QuillFramework::Auth::SessionListener> sessionListener;
    int signedOutId = 0, signedInId = 0, tokenRefreshedId = 0;
};
