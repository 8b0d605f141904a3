#pragma once
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// A simpler loading overlay with the same progress display: a train leaves, the blocker fades, the
// panel hides; it also starts the background music.
class LoadingScreen : public engine::Component {
public:
    engine::Image* progressBar = nullptr;
    engine::Text* loadingProgressText = nullptr;
    engine::Text* loadingText = nullptr;
    engine::Animator* trainAnimator = nullptr;
    engine::GameObject* loadingPanel = nullptr;
    engine::Event<> OnLoadingScreenHide;
    float dotCounter = 0;

    engine::Routine HideLoadingScreen();
    void PlayBackgroundMusic();
    bool hidingStarted() const { return hideLoadingScreen; }

    void Start() override;
    void LateUpdate() override;

private:
    engine::Routine WaitThenPlayMusic();
    bool hideLoadingScreen = false;
};
