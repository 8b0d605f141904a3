#pragma once
#include <functional>

#include "engine/core/Scene.h"

namespace engine {
class GameObject;
}

// Builds the main scene: the long-lived managers, the loading overlay and intro, the banner screen,
// the pull reveal, the warp history, the shared popup and overlays, and the warp engine.
class GachaScene {
public:
    static void Build(engine::Scene& scene);
    // Plugs the audio front into the shared UI's hooks (button sound, panel music).
    static void ConnectAudioHooks();
};
