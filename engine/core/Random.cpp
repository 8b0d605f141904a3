/*
 * Draws numbers from Mersenne Twister engines: one shared by Random and seeded from the clock on
 * first use, and one inside each SystemRandom. Seeding an engine with a known value makes its
 * later draws repeatable.
 */
#include "engine/core/Random.h"

#include <chrono>

namespace engine {

std::mt19937& Random::Engine() {
    static std::mt19937 engine(static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    return engine;
}

float Random::Range(float min, float max) {
    if (max < min) std::swap(min, max);
    // 24 random bits over 2^24 - 1 reaches both ends exactly.
    const uint32_t bits = Engine()() >> 8;
    const float t = static_cast<float>(bits) / static_cast<float>((1u << 24) - 1u);
    const float v = min + (max - min) * t;
    // Rounding in the line above could land just past max.
    return v > max ? max : v;
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // This distribution includes both ends, hence max - 1: Range(0, 3) gives 0, 1 or 2.
    std::uniform_int_distribution<int> dist(min, max - 1);
    return dist(Engine());
}

float Random::Value() { return Range(0.0f, 1.0f); }

void Random::InitState(uint32_t seed) { Engine().seed(seed); }

SystemRandom::SystemRandom()
    : engine(static_cast<uint32_t>(std::chrono::system_clock::now().time_since_epoch().count())) {}

int SystemRandom::Next(int min, int max) {
    if (max <= min) return min;
    std::uniform_int_distribution<int> dist(min, max - 1);
    return dist(engine);
}

double SystemRandom::NextDouble() { return std::uniform_real_distribution<double>(0.0, 1.0)(engine); }

}  // namespace engine
