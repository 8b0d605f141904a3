#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/render/Sprite.h"

namespace engine {

// A simple emitter: particles born on a shape, flying straight out with gravity, fading as they age.
// Positions are in the emitter object's local units (canvas units under a UI renderer, world units
// otherwise). Its own seeded generator keeps pictures of it repeatable.
class ParticleSystem : public Component {
public:
    enum class Shape { Point, Circle, Box };
    struct MainModule {
        Color startColor = Color::White();
        float startLifetime = 1;
        float startSpeed = 50;
        float startSize = 10;
        float duration = 5;
        bool loop = true;
        bool playOnAwake = true;
        int maxParticles = 200;
        Vector2 gravity{0, 0};
        bool useUnscaledTime = false;
    };
    struct Burst {
        float time = 0;
        int count = 0;
    };
    struct EmissionModule {
        bool enabled = true;
        float rateOverTime = 10;
        std::vector<Burst> bursts;
    };
    struct Particle {
        Vector2 position;
        Vector2 velocity;
        float age = 0;
        float lifetime = 1;
        float size = 10;
        Color color;
    };

    MainModule main;
    EmissionModule emission;
    Shape shape = Shape::Point;
    float shapeRadius = 10;
    Vector2 shapeSize{20, 20};
    SpritePtr sprite;  // null: a soft square
    bool fadeOut = true;
    uint32_t randomSeed = 1;

    void Play();
    // Stops emitting; with `clear`, also removes the particles alive.
    void Stop(bool clear = false);
    void Clear();
    void Emit(int count);
    void Simulate(float dt);

    bool isPlaying() const { return playing; }
    bool isEmitting() const { return playing && emission.enabled; }
    int particleCount() const { return static_cast<int>(particles.size()); }
    const std::vector<Particle>& Particles() const { return particles; }
    // The colour a particle is drawn with now (its start colour, faded by age when fadeOut).
    Color ColorOf(const Particle& p) const;

    void Awake() override;
    void Update() override;

private:
    void Spawn();
    std::vector<Particle> particles;
    SystemRandom random{1};
    bool playing = false;
    float playTime = 0;
    float emitCarry = 0;
    std::size_t nextBurst = 0;
};

}  // namespace engine
