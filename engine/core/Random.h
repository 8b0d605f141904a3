#pragma once
#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

// The shared gameplay generator: every gameplay draw goes through it, so a test can seed one place.
class Random {
public:
    // Uniform in the closed range [min, max]; both ends can be drawn.
    static float Range(float min, float max);
    // Uniform in the half-open range [min, max); returns min when max <= min.
    static int Range(int min, int max);
    // Uniform in [0, 1].
    static float Value();
    static void InitState(uint32_t seed);

    // One element drawn with Range(0, size); an empty list gives a default value and a warning.
    template <typename T>
    static T Element(const std::vector<T>& list) {
        if (list.empty()) {
            Log::Warning("The list is null or empty.");
            return T{};
        }
        return list[static_cast<std::size_t>(Range(0, static_cast<int>(list.size())))];
    }

private:
    static std::mt19937& Engine();
};

// A generator of its own, seeded from the clock when made; used where a second stream is wanted.
class SystemRandom {
public:
    SystemRandom();
    explicit SystemRandom(uint32_t seed) : engine(seed) {}
    // Uniform in [min, max); returns min when max <= min.
    int Next(int min, int max);
    double NextDouble();
    void Seed(uint32_t seed) { engine.seed(seed); }

private:
    std::mt19937 engine;
};

}  // namespace engine
