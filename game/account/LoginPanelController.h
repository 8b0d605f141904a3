#pragma once
#include "engine/core/Component.h"

namespace QuillFramework::Example {

// A login panel that closes itself once the player has signed in.
class LoginPanelController : public engine::Component {
public:
    engine::GameObject* thirdPartyProviderCanvas = nullptr;

    void Start() override;
    void OnDestroy() override;
    virtual void OpenPanel();
    virtual void ClosePanel();

private:
    int signedInId = 0;
};

}  // namespace QuillFramework::Example
