/*
 * Follows session events to show or hide the sign-in button. Awake subscribes and keeps the ids,
 * and OnDestroy uses them to unsubscribe.
 */
#include "game/account/UserPanelController.h"

#include "auth/SessionListener.h"
#include "engine/core/GameObject.h"

namespace QuillFramework::Example {
using QuillFramework::Auth::SessionListener;

void UserPanelController::Awake() {
    if (SessionListener* listener = SessionListener::Instance) {
        // The callbacks hold a handle, not a bare pointer, so an event that arrives after
        // destruction does nothing.
        engine::Handle<UserPanelController> self(this);
        const auto hide = [self] {
            if (self) self->ShowSignIn(false);
        };
        ids[0] = listener->OnSignedIn.Subscribe(hide);
        // A refreshed token also means that a session is held, so it hides the button just as a
        // sign-in does.
        ids[1] = listener->OnTokenRefreshed.Subscribe(hide);
        ids[2] = listener->OnSignedOut.Subscribe([self] {
            if (self) self->ShowSignIn(true);
        });
    }
    if (signoutButton) signoutButton->gameObject->SetActive(false);
    // Deactivates this component's own object; the subscriptions belong to the listener, so its
    // events can still reach the handlers.
    ClosePanel();
}

void UserPanelController::OnDestroy() {
    SessionListener* listener = SessionListener::Instance;
    // A zero first id means that Awake found no listener and subscribed to nothing.
    if (!listener || !ids[0]) return;
    listener->OnSignedIn.Unsubscribe(ids[0]);
    listener->OnTokenRefreshed.Unsubscribe(ids[1]);
    listener->OnSignedOut.Unsubscribe(ids[2]);
}

void UserPanelController::ShowSignIn(bool value) {
    if (signinButton) signinButton->gameObject->SetActive(value);
}

void UserPanelController::OpenPanel() { gameObject->SetActive(true); }
void UserPanelController::ClosePanel() { gameObject->SetActive(false); }

}  // namespace QuillFramework::Example
