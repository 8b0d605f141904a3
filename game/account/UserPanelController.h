#pragma once
#include "engine/core/Component.h"
#include "engine/ui/Button.h"

namespace QuillFramework::Example {

// Hides the sign-in button while a session is held and shows it again after a sign-out.
class UserPanelController : public engine::Component {
public:
    engine::Button* signinButton = nullptr;
    engine::Button* signoutButton = nullptr;

    void Awake() override;
    void OnDestroy() override;
    void OpenPanel();
    void ClosePanel();

private:
    void ShowSignIn(bool value);
    int ids[3] = {};
};

}  // namespace QuillFramework::Example
