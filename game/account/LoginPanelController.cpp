/*
 * Subscribes to the signed-in event in Start and closes the panel when it fires, until OnDestroy
 * unsubscribes. The listener must exist before Start, which does not try again.
 */
#include "game/account/LoginPanelController.h"

#include "auth/SessionListener.h"
#include "engine/core/GameObject.h"

namespace QuillFramework::Example {
using QuillFramework::Auth::SessionListener;

void LoginPanelController::Start() {
    if (!SessionListener::Instance) return;
    engine::Handle<LoginPanelController> self(this);
    // The handle is tested before use, so an event arriving after this component is gone does
    // nothing.
    signedInId = SessionListener::Instance->OnSignedIn.Subscribe([self] {
        if (self) self->ClosePanel();
    });
}

void LoginPanelController::OnDestroy() {
    if (SessionListener::Instance && signedInId) SessionListener::Instance->OnSignedIn.Unsubscribe(signedInId);
}

void LoginPanelController::OpenPanel() { gameObject->SetActive(true); }
void LoginPanelController::ClosePanel() { gameObject->SetActive(false); }

}  // namespace QuillFramework::Example
