/*
 * Simulates particles in a plain vector that ParticleRenderer reads. Update picks the clock and
 * calls Simulate, which moves and ages the living, drops the dead and then, while playing, emits
 * bursts and the steady rate through Emit and Spawn. Stopping ends only this emission, so
 * particles already alive fly on until their lifetime runs out. Bursts must be sorted by time,
 * since nextBurst walks them in order and waits at the first one not yet due.
 */
#include "engine/anim/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/ParticleRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {

void ParticleSystem::Awake() {
    random.Seed(randomSeed);
    ParticleRenderer::EnsureWorldPass();
    if (main.playOnAwake) Play();
}

void ParticleSystem::Play() {
    if (!playing) {
        playTime = 0;
        nextBurst = 0;
        emitCarry = 0;
    }
    playing = true;
}

void ParticleSystem::Stop(bool clear) {
    playing = false;
    if (clear) Clear();
}

void ParticleSystem::Clear() { particles.clear(); }

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) Spawn();
}

void ParticleSystem::Spawn() {
    // At the cap the particle is dropped, not postponed.
    if (static_cast<int>(particles.size()) >= main.maxParticles) return;
    const float angle = static_cast<float>(random.NextDouble()) * 2 * Mathf::PI;
    const Vector2 dir{std::cos(angle), std::sin(angle)};
    Particle p;
    switch (shape) {
        case Shape::Point: break;
        // The square root spreads the points evenly over the disc; a plain random radius would
        // crowd them at the centre.
        case Shape::Circle: p.position = dir * (shapeRadius * std::sqrt(static_cast<float>(random.NextDouble()))); break;
        case Shape::Box:
            p.position = {(static_cast<float>(random.NextDouble()) - 0.5f) * shapeSize.x,
                          (static_cast<float>(random.NextDouble()) - 0.5f) * shapeSize.y};
            break;
    }
    p.velocity = dir * main.startSpeed;
    // Keeps the lifetime above zero, as ColorOf divides by it.
    p.lifetime = main.startLifetime > 0 ? main.startLifetime : 0.0001f;
    p.size = main.startSize;
    p.color = main.startColor;
    particles.push_back(p);
}

void ParticleSystem::Update() { Simulate(main.useUnscaledTime ? Time::unscaledDeltaTime : Time::deltaTime); }

void ParticleSystem::Simulate(float dt) {
    for (auto& p : particles) {
        p.age += dt;
        p.velocity += main.gravity * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!playing) return;
    playTime += dt;
    if (emission.enabled) {
        while (nextBurst < emission.bursts.size() && emission.bursts[nextBurst].time <= playTime) Emit(emission.bursts[nextBurst++].count);
        emitCarry += emission.rateOverTime * dt;
        // Only whole particles are born and the fraction is carried: at rate 10 and steps of 0.016
        // s, 0.16 adds up to 1.12 on the seventh step, which emits one and keeps 0.12.
        const int n = static_cast<int>(emitCarry);
        emitCarry -= static_cast<float>(n);
        Emit(n);
    }
    if (playTime >= main.duration) {
        if (main.loop) {
            playTime = std::fmod(playTime, main.duration > 0 ? main.duration : 1);
            nextBurst = 0;
        } else {
            playing = false;
        }
    }
}

Color ParticleSystem::ColorOf(const Particle& p) const {
    Color c = p.color;
    if (fadeOut) c.a *= Mathf::Clamp01(1 - p.age / p.lifetime);
    return c;
}

}  // namespace engine
