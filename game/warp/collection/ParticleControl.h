#pragma once
#include "engine/core/Math.h"

namespace engine {
class ParticleSystem;
}

// The few particle calls the collection makes, in one place; a null system is ignored.
class ParticleControl {
public:
    static void Play(engine::ParticleSystem* system);
    static void Stop(engine::ParticleSystem* system);
    static void SetEmission(engine::ParticleSystem* system, bool enabled);
    static void SetStartColor(engine::ParticleSystem* system, engine::Color color);
    static bool EmissionEnabled(const engine::ParticleSystem* system);
};
