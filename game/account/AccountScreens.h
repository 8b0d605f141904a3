#pragma once
#include "engine/core/Scene.h"

// Builds the main scene's account part: the long-lived auth managers, the sign-in wiring of the other
// managers (first-login gift), and the login, user and referral panels.
class AccountScreens {
public:
    // The auth front and its event source, each on a root object of its own.
    static void BuildServices(engine::Scene& scene);
};
