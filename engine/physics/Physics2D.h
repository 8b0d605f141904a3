#pragma once
#include <box2d/box2d.h>

#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Collider2D;
class Rigidbody2D;

// World units are metres: one constant says so, for anything that converts.
inline constexpr float METERS_PER_UNIT = 1.0f;

struct Collision2D {
    Collider2D* collider = nullptr;       // the other collider
    Collider2D* otherCollider = nullptr;  // ours
    Rigidbody2D* rigidbody = nullptr;     // the other body, if any
    Vector2 relativeVelocity;
};

// Implemented by components that want contact callbacks; delivered after the step, never inside it.
class IPhysicsListener {
public:
    virtual ~IPhysicsListener() = default;
    virtual void OnCollisionEnter2D(const Collision2D&) {}
    virtual void OnCollisionExit2D(const Collision2D&) {}
    virtual void OnTriggerEnter2D(Collider2D*) {}
    virtual void OnTriggerStay2D(Collider2D*) {}
    virtual void OnTriggerExit2D(Collider2D*) {}
};

// The Box2D world of one runtime: stepped at the fixed rate, with contacts queued during the step.
class PhysicsWorld : public b2ContactListener {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    // The world of the current runtime, made (and hooked into its fixed step) on first use.
    static PhysicsWorld& Get();
    static PhysicsWorld* Find();

    b2World& world() { return *b2; }
    Vector2 gravity() const;
    void SetGravity(Vector2 g);
    void Step(float dt);
    int stepCount() const { return steps; }

    std::vector<Collider2D*> OverlapCircleAll(Vector2 point, float radius, int layerMask = ~0);
    Collider2D* OverlapPoint(Vector2 point, int layerMask = ~0);
    std::vector<Collider2D*> OverlapPointAll(Vector2 point, int layerMask = ~0);

    // Collider bookkeeping.
    void Register(Collider2D* c);
    void Unregister(Collider2D* c);
    void ForgetContacts(Collider2D* c);

private:
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    void Deliver();

    struct Queued {
        Handle<Collider2D> a, b;
        bool begin;
        bool trigger;
        Vector2 relativeVelocity;
    };
    std::unique_ptr<b2World> b2;
    std::vector<Queued> queued;
    std::set<std::pair<int, int>> triggerPairs;  // instance ids of touching trigger pairs
    std::vector<Handle<Collider2D>> colliders;
    int hookId = 0;
    int steps = 0;
};

}  // namespace engine
