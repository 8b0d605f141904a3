#pragma once
#include <box2d/box2d.h>

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Collider2D;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };

// A Box2D body that follows and drives its object's transform. Mass is set, not derived from area.
class Rigidbody2D : public Component {
public:
    RigidbodyType2D bodyType() const { return type; }
    void SetBodyType(RigidbodyType2D t);
    float mass() const { return massValue; }
    void SetMass(float m);
    float gravityScale() const { return gravity; }
    void SetGravityScale(float g);
    void SetFreezeRotation(bool freeze);
    void SetLinearDamping(float d);

    Vector2 velocity() const;
    void SetVelocity(Vector2 v);
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    Vector2 position() const;
    void MovePosition(Vector2 p);

    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    // Full force at the centre, falling linearly to nothing at the radius; nothing at the exact centre.
    void AddExplosionForce(float explosionForce, Vector2 explosionPosition, float explosionRadius,
                           float upwardsModifier = 0, ForceMode2D mode = ForceMode2D::Force);
    // The vector AddExplosionForce applies, for callers and tests that want it without a body.
    static Vector2 ExplosionForceVector(Vector2 bodyPosition, float explosionForce, Vector2 explosionPosition,
                                        float explosionRadius, float upwardsModifier);

    b2Body* body() const { return b2body; }

    // Physics world internals.
    void PushTransform();
    void PullTransform();
    void Attach(Collider2D* c);
    void Detach(Collider2D* c);
    void ApplyMass();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    b2Body* b2body = nullptr;
    RigidbodyType2D type = RigidbodyType2D::Dynamic;
    float massValue = 1;
    float gravity = 1;
    bool freezeRotation = false;
    float damping = 0;
    std::vector<Collider2D*> attached;
    Vector2 lastPosition;
    float lastAngle = 0;
};

}  // namespace engine
