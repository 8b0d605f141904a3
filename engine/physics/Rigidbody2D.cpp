/*
 * Ties a Box2D body to an object's transform, scaling lengths by METERS_PER_UNIT and turning
 * degrees into radians on the way in, and the reverse on the way out. Awake creates the body
 * disabled and OnEnable switches it on. PushTransform carries transform edits to the body and
 * PullTransform carries the simulated pose back; both record lastPosition and lastAngle, so a
 * pulled pose is not mistaken for an edit. Type, mass, gravity, damping and frozen rotation are
 * stored in fields too, so values set before Awake still reach the body.
 */
#include "engine/physics/Rigidbody2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"

namespace engine {
namespace {
b2BodyType ToB2(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Dynamic: return b2_dynamicBody;
        case RigidbodyType2D::Kinematic: return b2_kinematicBody;
        case RigidbodyType2D::Static: return b2_staticBody;
    }
    return b2_dynamicBody;
}
}  // namespace

void Rigidbody2D::Awake() {
    auto& world = PhysicsWorld::Get();
    b2BodyDef def;
    def.type = ToB2(type);
    const Vector3 p = transform()->position();
    def.position = {p.x * METERS_PER_UNIT, p.y * METERS_PER_UNIT};
    def.angle = transform()->worldRotationZ() * Mathf::Deg2Rad;
    def.gravityScale = gravity;
    def.fixedRotation = freezeRotation;
    def.linearDamping = damping;
    def.enabled = false;  // until OnEnable
    b2body = world.world().CreateBody(&def);
    // World units here, radians below: the pose the body starts with, so the first PushTransform
    // does nothing unless the transform has moved since.
    lastPosition = p.XY();
    lastAngle = def.angle;
    // Colliders that woke first sit on bodies of their own; move them onto this one.
    for (Collider2D* c : gameObject->GetComponents<Collider2D>()) c->Rebuild();
    // Comes after the rebuild because the inertia is derived from the fixtures on the body.
    ApplyMass();
}

void Rigidbody2D::OnEnable() {
    if (b2body) b2body->SetEnabled(true);
}

void Rigidbody2D::OnDisable() {
    // Box2D does not allow this flag to change while the world is locked in a step, so the call is
    // skipped then.
    if (b2body && !PhysicsWorld::Get().world().IsLocked()) b2body->SetEnabled(false);
}

void Rigidbody2D::OnDestroy() {
    if (!b2body) return;
    // Loops over a copy, so the loop stays valid if DropFixture leads to Detach, which erases from
    // attached.
    for (Collider2D* c : std::vector<Collider2D*>(attached)) c->DropFixture();
    attached.clear();
    if (auto* world = PhysicsWorld::Find()) world->world().DestroyBody(b2body);
    b2body = nullptr;
}

void Rigidbody2D::Attach(Collider2D* c) {
    // A collider is listed once however often it attaches, so OnDestroy drops its fixture once.
    if (std::find(attached.begin(), attached.end(), c) == attached.end()) attached.push_back(c);
}

void Rigidbody2D::Detach(Collider2D* c) { std::erase(attached, c); }

// Lets Box2D derive mass and inertia from the fixtures, then scales both to the chosen mass. With
// massValue 3, a derived mass of 2 and inertia 0.5, k is 1.5 and the inertia becomes 0.75.
void Rigidbody2D::ApplyMass() {
    if (!b2body || type != RigidbodyType2D::Dynamic) return;
    b2body->ResetMassData();
    b2MassData md;
    b2body->GetMassData(&md);
    const float derived = md.mass > 0 ? md.mass : 1.0f;
    const float k = massValue / derived;
    md.mass = massValue;
    // With no derived inertia, as on a body without fixtures, a tenth of the mass stands in.
    md.I = md.I > 0 ? md.I * k : massValue * 0.1f;
    b2body->SetMassData(&md);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D t) {
    type = t;
    if (!b2body) return;
    b2body->SetType(ToB2(t));
    // SetType makes Box2D recompute the mass from the fixtures, so the chosen mass has to be
    // applied again.
    ApplyMass();
    b2body->SetAwake(true);
}

void Rigidbody2D::SetMass(float m) {
    // Keeps the mass positive: Box2D would turn zero or less into 1.
    massValue = m > 0 ? m : 0.0001f;
    ApplyMass();
}

void Rigidbody2D::SetGravityScale(float g) {
    gravity = g;
    if (b2body) b2body->SetGravityScale(g);
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
    freezeRotation = freeze;
    if (b2body) b2body->SetFixedRotation(freeze);
}

void Rigidbody2D::SetLinearDamping(float d) {
    damping = d;
    if (b2body) b2body->SetLinearDamping(d);
}

Vector2 Rigidbody2D::velocity() const {
    if (!b2body) return {};
    const b2Vec2 v = b2body->GetLinearVelocity();
    return {v.x / METERS_PER_UNIT, v.y / METERS_PER_UNIT};
}

void Rigidbody2D::SetVelocity(Vector2 v) {
    if (b2body) b2body->SetLinearVelocity({v.x * METERS_PER_UNIT, v.y * METERS_PER_UNIT});
}

float Rigidbody2D::angularVelocity() const { return b2body ? b2body->GetAngularVelocity() * Mathf::Rad2Deg : 0; }

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (b2body) b2body->SetAngularVelocity(degreesPerSecond * Mathf::Deg2Rad);
}

Vector2 Rigidbody2D::position() const {
    if (!b2body) return transform()->position().XY();
    const b2Vec2 p = b2body->GetPosition();
    return {p.x / METERS_PER_UNIT, p.y / METERS_PER_UNIT};
}

// Teleports: the transform moves first, keeping its z, and the push places the body there at once
// without sweeping for obstacles between.
void Rigidbody2D::MovePosition(Vector2 p) {
    transform()->SetPosition({p.x, p.y, transform()->position().z});
    PushTransform();
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    if (!b2body || type != RigidbodyType2D::Dynamic) return;
    // Mass is not scaled, so results stay in world units: an impulse of 10 on mass 2 adds 5 units
    // per second.
    const b2Vec2 f{force.x * METERS_PER_UNIT, force.y * METERS_PER_UNIT};
    if (mode == ForceMode2D::Impulse)
        b2body->ApplyLinearImpulseToCenter(f, true);
    else
        b2body->ApplyForceToCenter(f, true);
}

// With the body at (3, 4), the explosion at the origin, radius 10 and force 100, the distance is
// 5, the strength 50 and the result (30, 40).
Vector2 Rigidbody2D::ExplosionForceVector(Vector2 bodyPosition, float explosionForce, Vector2 explosionPosition,
                                          float explosionRadius, float upwardsModifier) {
    const Vector2 v = bodyPosition - explosionPosition;
    const float dist = v.Magnitude();
    if (dist == 0 || explosionRadius <= 0) return {};  // no direction, or no reach
    Vector2 dir = v / dist;
    // The lift bends the direction only; strength still uses the true distance. An offset of (3,
    // 0) with modifier 4 points along (0.6, 0.8). If the lift cancels the offset, the result is
    // zero.
    if (upwardsModifier != 0) {
        const Vector2 w{v.x, v.y + upwardsModifier};
        const float m = w.Magnitude();
        dir = m > 0.00001f ? w / m : Vector2{};
    }
    // Capping the distance at the radius makes the strength zero beyond it instead of negative.
    const float strength = (1 - std::min(explosionRadius, dist) / explosionRadius) * explosionForce;
    return dir * strength;
}

void Rigidbody2D::AddExplosionForce(float explosionForce, Vector2 explosionPosition, float explosionRadius,
                                    float upwardsModifier, ForceMode2D mode) {
    AddForce(ExplosionForceVector(position(), explosionForce, explosionPosition, explosionRadius, upwardsModifier), mode);
}

void Rigidbody2D::PushTransform() {
    if (!b2body) return;
    const Vector2 p = transform()->position().XY();
    const float angle = transform()->worldRotationZ() * Mathf::Deg2Rad;
    // Without this exit each call would wake the body and it could not fall asleep.
    if (p == lastPosition && angle == lastAngle) return;
    b2body->SetTransform({p.x * METERS_PER_UNIT, p.y * METERS_PER_UNIT}, angle);
    b2body->SetAwake(true);
    lastPosition = p;
    lastAngle = angle;
}

void Rigidbody2D::PullTransform() {
    if (!b2body || type == RigidbodyType2D::Static || !b2body->IsEnabled()) return;
    const b2Vec2 bp = b2body->GetPosition();
    const Vector2 p{bp.x / METERS_PER_UNIT, bp.y / METERS_PER_UNIT};
    Transform* t = transform();
    t->SetPosition({p.x, p.y, t->position().z});
    if (!freezeRotation) {
        // The body's angle is in world space, so the parent's share is taken off: world 50 and
        // local 20 give a parent of 30, and a body at 90 sets local 60.
        const float parentRotation = t->worldRotationZ() - t->localEulerAngles.z;
        t->localEulerAngles.z = b2body->GetAngle() * Mathf::Rad2Deg - parentRotation;
    }
    // Read back from the transform rather than the body, because PushTransform compares exactly
    // and conversions may round.
    lastPosition = t->position().XY();
    lastAngle = t->worldRotationZ() * Mathf::Deg2Rad;
}

}  // namespace engine
