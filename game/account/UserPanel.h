#pragma once
#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

// The account panel: the signed-in address, and sign-in, sign-out and cloud-save buttons that follow
// the sign-in state every frame. Opening it reloads the player's referral code.
class UserPanel : public engine::Component {
public:
    engine::Text* giftCode = nullptr;
    engine::Text* userEmail = nullptr;
    engine::Button* userOpenbutton = nullptr;
    engine::GameObject* backgroundDim = nullptr;
    engine::GameObject* userPanel = nullptr;
    engine::Button* loginButton = nullptr;
    engine::Button* logoutButton = nullptr;
    engine::Button* cloudSaveButton = nullptr;

    void OpenUserPanel();
    void CloseUserPanel();

    void Start() override;
    void Update() override;
};
