#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace QuillFramework::Auth {
class SessionListener;
}

// Hands the player's sign-out to the credit manager on the same object, for as long as both live.
class CreditSessionLink : public engine::Component {
public:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Handle<QuillFramework::Auth::SessionListener> listener;
    int signedOutId = 0;
};
