/*
 * Ties a component's shape to a single Box2D fixture that exists only while the component is
 * enabled. Build picks the body, either that of a rigidbody on the object or above it or a private
 * static one, and asks the subclass for the shape. Changes to size or offset go through Rebuild,
 * which destroys the fixture and makes it again. The physics world finds its way back to the
 * collider through the fixture's user data.
 */
#include "engine/physics/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

Collider2D::~Collider2D() { DestroyFixture(); }

void Collider2D::Awake() { PhysicsWorld::Get().Register(this); }

void Collider2D::OnEnable() { Build(); }

void Collider2D::OnDisable() { DestroyFixture(); }

void Collider2D::OnDestroy() {
    DestroyFixture();
    if (auto* world = PhysicsWorld::Find()) world->Unregister(this);
}

// Does nothing when a fixture already exists, so a collider never holds two.
void Collider2D::Build() {
    if (b2fixture || !gameObject) return;
    auto* world = PhysicsWorld::Find();
    if (!world) return;
    rigidbody = gameObject->GetComponentInParent<Rigidbody2D>();
    b2Body* body = nullptr;
    const Vector3 scale3 = transform()->lossyScale();
    // A mirrored object has a negative scale, which would give negative shape sizes, so the
    // magnitudes are used.
    const Vector2 scale{std::fabs(scale3.x), std::fabs(scale3.y)};
    Vector2 center{offsetValue.x * scale.x, offsetValue.y * scale.y};
    if (rigidbody && rigidbody->body()) {
        body = rigidbody->body();
        if (rigidbody->gameObject != gameObject) {
            // A child collider: its place relative to the body.
            center = rigidbody->transform()->InverseTransformPoint(transform()->TransformPoint(offsetValue));
        }
    } else {
        // A rigidbody that has no Box2D body yet is treated as absent, so that teardown does not
        // detach from it.
        rigidbody = nullptr;
        if (!ownBody) {
            b2BodyDef def;
            def.type = b2_staticBody;
            ownBody = world->world().CreateBody(&def);
        }
        body = ownBody;
        PushOwnBody();
    }
    auto shape = MakeShape(scale, center);
    b2FixtureDef fd;
    fd.shape = shape.get();
    fd.isSensor = trigger;
    fd.density = 1;
    fd.friction = 0.4f;
    // Box2D categories are 16 bits wide, so the layer is folded into 0 to 15: layer 18 uses the
    // same bit as layer 2.
    fd.filter.categoryBits = static_cast<uint16>(1u << (gameObject->layer & 15));
    fd.userData.pointer = reinterpret_cast<uintptr_t>(this);
    b2fixture = body->CreateFixture(&fd);
    if (rigidbody) {
        rigidbody->Attach(this);
        // Creating a fixture with density makes Box2D recompute the body's mass, so the rigidbody
        // sets its own again.
        rigidbody->ApplyMass();
    }
}

void Collider2D::DestroyFixture() {
    auto* world = PhysicsWorld::Find();
    if (b2fixture && world) {
        world->ForgetContacts(this);
        // Destroying a touching fixture makes Box2D call EndContact, which reads this collider
        // through the user data, so the collider must still be intact here.
        b2fixture->GetBody()->DestroyFixture(b2fixture);
        if (rigidbody) {
            rigidbody->Detach(this);
            rigidbody->ApplyMass();
        }
    }
    b2fixture = nullptr;
    rigidbody = nullptr;
    // Comes after the fixture's removal, as the fixture may sit on this body. Without a world the
    // pointers are just cleared.
    if (ownBody && world) world->world().DestroyBody(ownBody);
    ownBody = nullptr;
}

void Collider2D::DropFixture() {
    // The body is going; its fixtures go with it.
    if (auto* world = PhysicsWorld::Find()) world->ForgetContacts(this);
    // Cleared so that a later DestroyFixture does not touch a fixture Box2D has already freed.
    b2fixture = nullptr;
    rigidbody = nullptr;
}

void Collider2D::Rebuild() {
    DestroyFixture();
    // A disabled collider stays without a fixture; OnEnable builds it later with the new values.
    if (isActiveAndEnabled()) Build();
}

void Collider2D::PushOwnBody() {
    if (!ownBody) return;
    const Vector2 p = transform()->position().XY();
    const float angle = transform()->worldRotationZ() * Mathf::Deg2Rad;
    const b2Vec2 current = ownBody->GetPosition();
    // The body keeps the exact values set last, so an object that has not moved compares equal and
    // skips the broad-phase update.
    if (current.x == p.x * METERS_PER_UNIT && current.y == p.y * METERS_PER_UNIT && ownBody->GetAngle() == angle) return;
    ownBody->SetTransform({p.x * METERS_PER_UNIT, p.y * METERS_PER_UNIT}, angle);
}

void Collider2D::SetTrigger(bool value) {
    trigger = value;
    if (b2fixture) b2fixture->SetSensor(value);
}

void Collider2D::SetOffset(Vector2 o) {
    offsetValue = o;
    if (b2fixture) Rebuild();
}

Rect Collider2D::bounds() const {
    // Without a fixture the result is an empty rectangle at the object's position, not at the
    // offset.
    if (!b2fixture) {
        const Vector2 p = transform()->position().XY();
        return {p.x, p.y, 0, 0};
    }
    b2AABB box = b2fixture->GetAABB(0);
    // The broad-phase box is fattened; compute a tight one from the shape.
    b2fixture->GetShape()->ComputeAABB(&box, b2fixture->GetBody()->GetTransform(), 0);
    return {box.lowerBound.x / METERS_PER_UNIT, box.lowerBound.y / METERS_PER_UNIT,
            (box.upperBound.x - box.lowerBound.x) / METERS_PER_UNIT, (box.upperBound.y - box.lowerBound.y) / METERS_PER_UNIT};
}

bool Collider2D::OverlapPoint(Vector2 worldPoint) const {
    return b2fixture && b2fixture->TestPoint({worldPoint.x * METERS_PER_UNIT, worldPoint.y * METERS_PER_UNIT});
}

void CircleCollider2D::SetRadius(float r) {
    radiusValue = r;
    if (fixture()) Rebuild();
}

float CircleCollider2D::worldRadius() const {
    const Vector3 s = transform()->lossyScale();
    // A circle cannot be stretched, so the larger axis wins: radius 0.5 at scale (2, 3) gives 1.5.
    // MakeShape follows the same rule.
    return radiusValue * std::max(std::fabs(s.x), std::fabs(s.y));
}

std::unique_ptr<b2Shape> CircleCollider2D::MakeShape(Vector2 scale, Vector2 center) const {
    auto shape = std::make_unique<b2CircleShape>();
    shape->m_radius = std::max(radiusValue * std::max(scale.x, scale.y), 0.001f) * METERS_PER_UNIT;
    shape->m_p = {center.x * METERS_PER_UNIT, center.y * METERS_PER_UNIT};
    return shape;
}

void BoxCollider2D::SetSize(Vector2 s) {
    sizeValue = s;
    if (fixture()) Rebuild();
}

std::unique_ptr<b2Shape> BoxCollider2D::MakeShape(Vector2 scale, Vector2 center) const {
    auto shape = std::make_unique<b2PolygonShape>();
    // SetAsBox takes half sizes: width 1 at scale 2 gives 1. The floor keeps a zero size from
    // making a degenerate polygon.
    const float hx = std::max(sizeValue.x * scale.x * 0.5f, 0.001f) * METERS_PER_UNIT;
    const float hy = std::max(sizeValue.y * scale.y * 0.5f, 0.001f) * METERS_PER_UNIT;
    shape->SetAsBox(hx, hy, {center.x * METERS_PER_UNIT, center.y * METERS_PER_UNIT}, 0);
    return shape;
}

}  // namespace engine
