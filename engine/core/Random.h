#pragma once
#include <cstdint>
#include <random>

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
