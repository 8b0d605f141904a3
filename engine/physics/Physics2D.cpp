/*
 * Runs one Box2D world per runtime from a fixed-step hook and turns its contacts into listener
 * calls. Each step copies object transforms into bodies, simulates, copies the results back and
 * only then delivers the contacts queued meanwhile. Touching trigger pairs are remembered by
 * instance id so that stay calls can follow the enter call. Overlap queries first collect
 * candidates by bounding box, then filter by layer and test the exact shape.
 */
#include "engine/physics/Physics2D.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

PhysicsWorld::PhysicsWorld() : b2(std::make_unique<b2World>(b2Vec2{0, -9.81f})) { b2->SetContactListener(this); }

PhysicsWorld::~PhysicsWorld() {
    // The hook holds a reference to this world, so it must go first or the next fixed update would
    // step a destroyed object. An id of 0 means no hook was added.
    if (hookId)
        if (auto* rt = Runtime::Instance()) rt->RemoveHook(hookId);
    b2->SetContactListener(nullptr);
}

// Needs a running runtime; Find is the variant that copes without one. The hook is added only when
// the world is first made, as a second one would step it twice per fixed update.
PhysicsWorld& PhysicsWorld::Get() {
    Runtime* rt = Runtime::Instance();
    PhysicsWorld* existing = rt->FindService<PhysicsWorld>();
    if (existing) return *existing;
    PhysicsWorld& world = rt->Service<PhysicsWorld>();
    world.hookId = rt->AddHook(FramePhase::FixedUpdate, [&world] { world.Step(Time::fixedDeltaTime); });
    return world;
}

PhysicsWorld* PhysicsWorld::Find() {
    Runtime* rt = Runtime::Instance();
    return rt ? rt->FindService<PhysicsWorld>() : nullptr;
}

Vector2 PhysicsWorld::gravity() const {
    const b2Vec2 g = b2->GetGravity();
    return {g.x / METERS_PER_UNIT, g.y / METERS_PER_UNIT};
}

void PhysicsWorld::SetGravity(Vector2 g) { b2->SetGravity({g.x * METERS_PER_UNIT, g.y * METERS_PER_UNIT}); }

void PhysicsWorld::Register(Collider2D* c) { colliders.emplace_back(c); }

void PhysicsWorld::Unregister(Collider2D* c) {
    // Handles whose collider is already gone are swept out in the same pass.
    std::erase_if(colliders, [c](const Handle<Collider2D>& h) { return !h.Exists() || h.Get() == c || !h; });
}

// Drops the collider's trigger pairs so that no further stay calls are made for a fixture that is
// going away.
void PhysicsWorld::ForgetContacts(Collider2D* c) {
    const int id = c->GetInstanceID();
    std::erase_if(triggerPairs, [id](const auto& p) { return p.first == id || p.second == id; });
}

namespace {
// By value: std::minmax of temporaries would hand back dangling references.
std::pair<int, int> PairKey(const Collider2D* a, const Collider2D* b) {
    const int x = a->GetInstanceID(), y = b->GetInstanceID();
    // Box2D may report a pair in either order; sorting the ids makes (7, 3) and (3, 7) the same
    // key.
    return x < y ? std::pair{x, y} : std::pair{y, x};
}

// Relies on Collider2D::Build storing the collider in the fixture's user data.
Collider2D* ColliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }

std::vector<IPhysicsListener*> ListenersOf(Collider2D* c) {
    // The list is complete before any listener is called, so a callback that adds components does
    // not disturb this walk.
    std::vector<IPhysicsListener*> out;
    if (!c || !c->gameObject) return out;
    for (auto& comp : c->gameObject->Components())
        if (auto* l = dynamic_cast<IPhysicsListener*>(comp.get()); l && !comp->IsDestroying() && comp->enabled())
            out.push_back(l);
    return out;
}
}  // namespace

void PhysicsWorld::BeginContact(b2Contact* contact) {
    // Inside the step only queue: a listener may destroy bodies, which Box2D forbids mid-step.
    Collider2D* a = ColliderOf(contact->GetFixtureA());
    Collider2D* b = ColliderOf(contact->GetFixtureB());
    const bool trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
    const b2Vec2 va = contact->GetFixtureA()->GetBody()->GetLinearVelocity();
    const b2Vec2 vb = contact->GetFixtureB()->GetBody()->GetLinearVelocity();
    // The velocity is b's as seen from a: with a at (2, 0) and b at (-1, 0) it is (-3, 0). Deliver
    // negates it for b's listeners.
    queued.push_back({Handle<Collider2D>(a), Handle<Collider2D>(b), true, trigger, {vb.x - va.x, vb.y - va.y}});
}

// Box2D also calls this outside a step, when a touching fixture is destroyed. Such an event waits
// in the queue for the next delivery, and its velocity is left at zero.
void PhysicsWorld::EndContact(b2Contact* contact) {
    Collider2D* a = ColliderOf(contact->GetFixtureA());
    Collider2D* b = ColliderOf(contact->GetFixtureB());
    const bool trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
    queued.push_back({Handle<Collider2D>(a), Handle<Collider2D>(b), false, trigger, {}});
}

void PhysicsWorld::Step(float dt) {
    std::vector<Rigidbody2D*> bodies;
    for (Scene* s : SceneManager::LoadedScenes())
        for (GameObject* root : s->GetRootGameObjects())
            for (Rigidbody2D* rb : root->GetComponentsInChildren<Rigidbody2D>(false)) bodies.push_back(rb);
    // Transforms go in before the simulation, so objects moved by game code since the last step
    // collide at their new place.
    for (Rigidbody2D* rb : bodies) rb->PushTransform();
    for (auto& h : colliders)
        if (Collider2D* c = h.Get()) c->PushOwnBody();
    // 8 velocity and 3 position iterations: more would make contacts and stacks stiffer at a
    // higher cost.
    b2->Step(dt, 8, 3);
    ++steps;
    for (Rigidbody2D* rb : bodies) rb->PullTransform();
    // Last, because listeners may destroy rigidbodies, and the loops above use raw pointers to
    // them.
    Deliver();
}

void PhysicsWorld::Deliver() {
    // The queue is taken over whole. Contacts that end because a listener destroys something land
    // in the emptied queue and are delivered after the next step, instead of changing the vector
    // being walked.
    auto events = std::move(queued);
    queued.clear();
    for (auto& e : events) {
        Collider2D* a = e.a.Get();
        Collider2D* b = e.b.Get();
        // An earlier listener in this loop may have removed either collider; the event is then
        // dropped for both sides.
        if (!a || !b) continue;
        const auto key = PairKey(a, b);
        if (e.trigger) {
            if (e.begin) {
                // Inserted before the listeners run, so that one which disables a collider can
                // still remove the pair through ForgetContacts.
                triggerPairs.insert(key);
                for (auto* l : ListenersOf(a)) l->OnTriggerEnter2D(b);
                for (auto* l : ListenersOf(b)) l->OnTriggerEnter2D(a);
            } else {
                triggerPairs.erase(key);
                for (auto* l : ListenersOf(a)) l->OnTriggerExit2D(b);
                for (auto* l : ListenersOf(b)) l->OnTriggerExit2D(a);
            }
        } else {
            // Each side sees the other as collider and itself as otherCollider.
            Collision2D forA{b, a, b->attachedRigidbody(), e.relativeVelocity};
            Collision2D forB{a, b, a->attachedRigidbody(), e.relativeVelocity * -1};
            for (auto* l : ListenersOf(a)) (e.begin ? l->OnCollisionEnter2D(forA) : l->OnCollisionExit2D(forA));
            for (auto* l : ListenersOf(b)) (e.begin ? l->OnCollisionEnter2D(forB) : l->OnCollisionExit2D(forB));
        }
    }
    // Stay, once per step, for every trigger pair still touching.
    if (triggerPairs.empty()) return;
    // Pairs are collected first because a listener may destroy contacts and break Box2D's linked
    // list during the walk. A pair that began in this step gets its enter call and its first stay
    // call in the same delivery.
    std::vector<std::pair<Collider2D*, Collider2D*>> touching;
    for (b2Contact* c = b2->GetContactList(); c; c = c->GetNext()) {
        if (!c->IsTouching() || !(c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor())) continue;
        Collider2D* a = ColliderOf(c->GetFixtureA());
        Collider2D* b = ColliderOf(c->GetFixtureB());
        if (triggerPairs.count(PairKey(a, b))) touching.emplace_back(a, b);
    }
    // Handles instead of pointers, so a collider destroyed by one stay callback is skipped in the
    // pairs that follow.
    std::vector<std::pair<Handle<Collider2D>, Handle<Collider2D>>> handles;
    for (auto& [a, b] : touching) handles.emplace_back(a, b);
    for (auto& [ha, hb] : handles) {
        Collider2D* a = ha.Get();
        Collider2D* b = hb.Get();
        if (!a || !b) continue;
        for (auto* l : ListenersOf(a)) l->OnTriggerStay2D(b);
        for (auto* l : ListenersOf(b)) l->OnTriggerStay2D(a);
    }
}

namespace {
class Query : public b2QueryCallback {
public:
    std::vector<b2Fixture*> found;
    bool ReportFixture(b2Fixture* f) override {
        found.push_back(f);
        // Returning true keeps the query going; false would stop it at the first fixture.
        return true;
    }
};
bool LayerMatches(Collider2D* c, int layerMask) {
    // The mask has one bit per layer: a mask of 4 matches layer 2 only, and the default ~0 matches
    // every layer.
    return c && c->gameObject && (layerMask & (1 << c->gameObject->layer)) != 0 && !c->IsDestroying();
}
}  // namespace

std::vector<Collider2D*> PhysicsWorld::OverlapCircleAll(Vector2 point, float radius, int layerMask) {
    const b2Vec2 p{point.x * METERS_PER_UNIT, point.y * METERS_PER_UNIT};
    const float r = radius * METERS_PER_UNIT;
    Query q;
    // The square around the circle: point (2, 1) with radius 0.5 spans (1.5, 0.5) to (2.5, 1.5). A
    // shape near a corner can be in the square yet miss the circle, hence the exact test below.
    b2AABB box{{p.x - r, p.y - r}, {p.x + r, p.y + r}};
    b2->QueryAABB(&q, box);
    b2CircleShape circle;
    circle.m_radius = r;
    b2Transform at;
    // The circle's own centre stays at its local origin, so this transform is what places it at
    // the point.
    at.Set(p, 0);
    std::vector<Collider2D*> out;
    for (b2Fixture* f : q.found) {
        Collider2D* c = ColliderOf(f);
        if (!LayerMatches(c, layerMask)) continue;
        if (b2TestOverlap(&circle, 0, f->GetShape(), 0, at, f->GetBody()->GetTransform()) &&
            std::find(out.begin(), out.end(), c) == out.end())
            out.push_back(c);
    }
    return out;
}

std::vector<Collider2D*> PhysicsWorld::OverlapPointAll(Vector2 point, int layerMask) {
    const b2Vec2 p{point.x * METERS_PER_UNIT, point.y * METERS_PER_UNIT};
    Query q;
    // The small margin only widens the candidate search; TestPoint then decides with the exact
    // point.
    b2->QueryAABB(&q, b2AABB{{p.x - 0.001f, p.y - 0.001f}, {p.x + 0.001f, p.y + 0.001f}});
    std::vector<Collider2D*> out;
    for (b2Fixture* f : q.found) {
        Collider2D* c = ColliderOf(f);
        if (LayerMatches(c, layerMask) && f->TestPoint(p)) out.push_back(c);
    }
    return out;
}

Collider2D* PhysicsWorld::OverlapPoint(Vector2 point, int layerMask) {
    auto all = OverlapPointAll(point, layerMask);
    // The first hit follows Box2D's query order, which says nothing about nearness or drawing
    // order.
    return all.empty() ? nullptr : all.front();
}

}  // namespace engine
