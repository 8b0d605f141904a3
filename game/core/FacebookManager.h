#pragma once
#include <functional>

#include "engine/core/Component.h"

// Starts the analytics service once per run and reports each app activation to it.
class FacebookManager : public engine::Component {
public:
    static FacebookManager* Instance;
    static constexpr const char* ACTIVATE_APP_EVENT = "fb_mobile_activate_app";

    // The service's side: whether it is initialised, and its initialisation with the two callbacks.
    static bool IsInitialized();
    static void Init(const std::function<void()>& onInitComplete, const std::function<void(bool shown)>& onVisibilityChanged);
    static void ActivateApp();
    // The service covers (false) or uncovers (true) the app: the game's time stops meanwhile.
    static void OnVisibilityChanged(bool shown);
    // Tests start from an uninitialised service.
    static void ResetService();
    // When set, initialisation fails (tests of the failure line).
    static inline bool simulateInitFailure = false;

    void Awake() override;
    void OnDestroy() override;

private:
    static void InitCallback();
};
