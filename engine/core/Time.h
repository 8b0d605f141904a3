#pragma once
#include <cstdint>

namespace engine {

// Frame clock. The runtime advances it once per frame; headless runs and tests feed a fixed dt.
struct Time {
    static inline float deltaTime = 0;          // scaled
    static inline float unscaledDeltaTime = 0;
    static inline float timeScale = 1;
    static inline double time = 0;              // scaled seconds since start
    static inline double unscaledTime = 0;      // real seconds since start (the fed dt, headless)
    static inline float fixedDeltaTime = 1.0f / 60.0f;
    static inline int64_t frameCount = 0;
    static inline int targetFrameRate = -1;

    static void Reset() {
        deltaTime = unscaledDeltaTime = 0;
        timeScale = 1;
        time = unscaledTime = 0;
        frameCount = 0;
        targetFrameRate = -1;
    }
    static float realtimeSinceStartup() { return static_cast<float>(unscaledTime); }
};

}  // namespace engine
