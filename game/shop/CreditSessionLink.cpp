/*
 * Subscribes the credit manager on this object to the session's sign-out event at start and
 * unsubscribes on destruction; if either is absent at start, nothing is linked.
 */
#include "game/shop/CreditSessionLink.h"

#include "auth/SessionListener.h"
#include "engine/core/GameObject.h"
#include "game/shop/CreditManager.h"

void CreditSessionLink::Start() {
    auto* events = QuillFramework::Auth::SessionListener::Instance;
    auto* manager = GetComponent<CreditManager>();
    if (!events || !manager) return;
    listener = events;
    // A handle, so a sign-out raised after the manager is gone is skipped.
    const engine::Handle<CreditManager> credit(manager);
    signedOutId = events->OnSignedOut.Subscribe([credit] {
        if (credit) credit->OnUserSignedOut();
    });
}

void CreditSessionLink::OnDestroy() {
    if (auto* events = listener.Get()) events->OnSignedOut.Unsubscribe(signedOutId);
}
