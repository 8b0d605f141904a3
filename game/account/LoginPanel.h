#pragma once
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/account/LoginPanelController.h"

// The sign-in choices behind the terms-of-service gate, and the sign-out confirmation. Its status line
// says what the last sign-in action did, or that sign-in is offline.
class LoginPanel : public QuillFramework::Example::LoginPanelController {
public:
    static constexpr const char* ACCEPTED_KEY = "AcceptedToS";

    engine::GameObject* loginPanel = nullptr;
    engine::GameObject* logoutPanel = nullptr;
    engine::GameObject* termsOfServicePanel = nullptr;
    engine::GameObject* backgroundDim = nullptr;
    engine::Button* loginButton = nullptr;
    engine::Button* logoutButton = nullptr;
    engine::Text* loginButtonText = nullptr;
    engine::GameObject* appleLoginButton = nullptr;
    engine::CanvasGroup* loginPanelCanvasGroup = nullptr;
    engine::Text* statusText = nullptr;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OpenPanel() override;
    void ClosePanel() override;

    void OpenToS();
    void CloseToS();
    void AccepToS();
    void CancelTos();
    void RedirectLearnMoreToS();
    void OpenLogoutPanel();
    void CloseLogoutPanel();
};
