/*
 * Ties a button's interactable state to the session events: signing in enables it, signing out
 * disables it. Awake subscribes and then closes the panel by deactivating its own object; the
 * subscriptions last until OnDestroy, so the button follows the session while the panel is hidden.
 */
#include "game/account/NPCPanelController.h"

#include "auth/SessionListener.h"
#include "engine/core/GameObject.h"

namespace QuillFramework::Example {
using QuillFramework::Auth::SessionListener;

void NPCPanelController::Awake() {
    if (SessionListener* listener = SessionListener::Instance) {
        engine::Handle<NPCPanelController> self(this);
        ids[0] = listener->OnSignedIn.Subscribe([self] {
            if (self && self->button) self->button->interactable = true;
        });
        ids[1] = listener->OnSignedOut.Subscribe([self] {
            if (self && self->button) self->button->interactable = false;
        });
    }
    if (button) button->interactable = false;
    ClosePanel();
}

void NPCPanelController::OnDestroy() {
    SessionListener* listener = SessionListener::Instance;
    // Both ids are set together in Awake, so a zero first id means neither subscription was made.
    if (!listener || !ids[0]) return;
    listener->OnSignedIn.Unsubscribe(ids[0]);
    listener->OnSignedOut.Unsubscribe(ids[1]);
}

void NPCPanelController::OpenPanel() { gameObject->SetActive(true); }
void NPCPanelController::ClosePanel() { gameObject->SetActive(false); }

}  // namespace QuillFramework::Example
