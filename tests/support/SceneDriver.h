#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "tests/support/NamedTap.h"

namespace testsupport {

// Drives loaded scenes headless as a player would: a fixed dt, the null audio backend, and taps on
// buttons by name where they are on the canvas.
class SceneDriver {
public:
    static constexpr float DT = 1.0f / 60.0f;

    SceneDriver() {
        auto b = std::make_unique<engine::NullAudioBackend>();
        backend = b.get();
        engine::AudioEngine::Current().UseBackend(std::move(b));
    }
    virtual ~SceneDriver() {
        engine::SceneManager::UnloadAll();
        engine::SceneManager::ClearRegistry();
    }
    SceneDriver(const SceneDriver&) = delete;
    SceneDriver& operator=(const SceneDriver&) = delete;

    void Tick() { runtime.Tick(DT); }
    void Wait(float seconds) {
        for (int i = 0, n = static_cast<int>(seconds / DT + 0.5f); i < n; ++i) Tick();
    }
    // Ticks until the condition holds; false after `limit` seconds.
    bool WaitFor(const std::function<bool()>& condition, float limit = 30) {
        for (int i = 0; i < static_cast<int>(limit / DT); ++i) {
            if (condition()) return true;
            Tick();
        }
        return condition();
    }
    // A tap in the middle of the named active object; false when there is none.
    bool Tap(const std::string& name) {
        return TapNamed(name, [this] { Tick(); });
    }

    engine::Runtime runtime;
    engine::NullAudioBackend* backend = nullptr;
};

}  // namespace testsupport
