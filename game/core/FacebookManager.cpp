#include "game/core/FacebookManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/os/Analytics.h"

FacebookManager* FacebookManager::Instance = nullptr;

namespace {
bool& Initialised() {
    static bool value = false;
    return value;
}
std::function<void(bool)>& VisibilityCallback() {
    static std::function<void(bool)> callback;
    return callback;
}
}  // namespace

bool FacebookManager::IsInitialized() { return Initialised(); }

void FacebookManager::Init(const std::function<void()>& onInitComplete, const std::function<void(bool)>& onVisibilityChanged) {
    Initialised() = !simulateInitFailure;
    VisibilityCallback() = onVisibilityChanged;
    if (onInitComplete) onInitComplete();
}

void FacebookManager::ActivateApp() { engine::Analytics::LogEvent(ACTIVATE_APP_EVENT, 1); }

void FacebookManager::OnVisibilityChanged(bool shown) { engine::Time::timeScale = shown ? 1.0f : 0.0f; }

void FacebookManager::ResetService() {
    Initialised() = false;
    VisibilityCallback() = nullptr;
}

void FacebookManager::InitCallback() {
    if (IsInitialized()) {
        ActivateApp();
    } else {
        engine::Log::Warning("Failed to initialise the analytics service");
    }
}

void FacebookManager::Awake() {
    if (engine::ClaimSingleton(Instance, this)) engine::DontDestroyOnLoad(gameObject);
    // Both copies report: a return to the main scene is an activation too.
    if (IsInitialized()) {
        ActivateApp();
    } else {
        Init(InitCallback, OnVisibilityChanged);
    }
}

void FacebookManager::OnDestroy() { engine::ReleaseSingleton(Instance, this); }
