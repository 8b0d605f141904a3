#pragma once
#include "engine/core/Scene.h"

namespace engine {
class GameObject;
}

class LoginPanel;
class UserPanel;

// Builds the main scene's account part: the long-lived auth managers, the sign-in wiring of the other
// managers (first-login gift), and the login, user and referral panels with the button that opens them.
class AccountScreens {
public:
    struct Panels {
        LoginPanel* login = nullptr;
        UserPanel* user = nullptr;
    };

    // The auth front and its event source, each on a root object of its own.
    static void BuildServices(engine::Scene& scene);
    // `bannerPage` gets the button that opens the account panel.
    static Panels BuildPanels(engine::Scene& scene, engine::GameObject* bannerPage);
};
