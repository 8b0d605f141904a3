#include "game/profile/ui/MihomoShare.h"

#include "engine/core/GameObject.h"
#include "game/account/ScreenShotController.h"

void MihomoShare::Start() {
    if (shareButton) shareButton->onClick.AddListener([this] { StartCoroutine(Share()); });
}

engine::Routine MihomoShare::Share() {
    auto show = [this](bool buttons) {
        if (shareButton) shareButton->gameObject->SetActive(buttons);
        if (exitButton) exitButton->gameObject->SetActive(buttons);
        if (gameShareIcon) gameShareIcon->SetActive(!buttons);
    };
    show(false);
    co_await engine::NextFrame();
    if (auto* controller = QuillFramework::Social::ScreenShotController::instance) controller->TakeScreenShotAndShare(SHARE_TEXT);
    // The capture runs at the end of this frame: the icon stays, the buttons stay hidden, until it is done.
    co_await engine::NextFrame();
    co_await engine::NextFrame();
    show(true);
}
