/*
 * Tests the 2D physics by building small scenes of balls and boxes, ticking a Runtime at 60 frames
 * a second and comparing the outcome with hand-worked motion. They cover free flight, trigger and
 * collision callbacks, destroying bodies from a callback, body types, stopped time, overlap
 * queries and explosion forces. Expected values follow from gravity of 9.81 and from the sizes
 * given in each case.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

using namespace engine;

namespace {
constexpr float DT = 1.0f / 60.0f;

// Counts the contacts reported to its GameObject. It can also destroy both partners from inside
// the collision callback, while the physics step that found the contact is still under way.
struct ContactLog : Component, IPhysicsListener {
    int enters = 0, stays = 0, exits = 0, collisions = 0;
    bool destroyBothOnCollision = false;
    void OnTriggerEnter2D(Collider2D*) override { ++enters; }
    void OnTriggerStay2D(Collider2D*) override { ++stays; }
    void OnTriggerExit2D(Collider2D*) override { ++exits; }
    void OnCollisionEnter2D(const Collision2D& c) override {
        ++collisions;
        if (destroyBothOnCollision) {
            Destroy(gameObject);
            Destroy(c.collider->gameObject);
        }
    }
};

class PhysicsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Starts from an empty registry, so that the scene registered next has index 0, the one
        // loaded here.
        SceneManager::ClearRegistry();
        SceneManager::Register("Suika", [](Scene&) {});
        SceneManager::LoadSceneNow(0);
    }
    GameObject* Ball(Vector2 at, float radius = 0.5f) {
        auto* go = CreateGameObject("ball");
        go->transform()->localPosition = at;
        go->AddComponent<Rigidbody2D>();
        go->AddComponent<CircleCollider2D>()->SetRadius(radius);
        return go;
    }
    // No Rigidbody2D is added, which is what keeps the box in place while balls fall onto or
    // through it.
    GameObject* StaticBox(Vector2 at, Vector2 size, bool trigger = false) {
        auto* go = CreateGameObject("box");
        go->transform()->localPosition = at;
        auto* box = go->AddComponent<BoxCollider2D>();
        box->SetSize(size);
        box->SetTrigger(trigger);
        return go;
    }
    void Ticks(int n) {
        for (int i = 0; i < n; ++i) runtime.Tick(DT);
    }
    Runtime runtime;
};
}  // namespace

TEST_F(PhysicsTest, ThrownBodyPeaksAtTheClosedFormApex) {
    auto* ball = Ball({0, 0});
    auto* rb = ball->GetComponent<Rigidbody2D>();
    const float v = 10, g = 9.81f;
    rb->SetVelocity({0, v});
    float apex = 0;
    // The peak comes after v/g, about 1.02 s, well inside these 180 frames or 3 s. The exact
    // height is 100 / 19.62, about 5.10, and the tolerance is 10/60, about 0.17, twice the
    // expected shortfall.
    for (int i = 0; i < 180; ++i) {
        Ticks(1);
        apex = std::max(apex, ball->transform()->position().y);
    }
    // Semi-implicit Euler falls short of v²/2g by about v·dt/2.
    EXPECT_NEAR(apex, v * v / (2 * g), v * DT);
}

TEST_F(PhysicsTest, TriggerReportsEnterStayAndExitOncePerCrossing) {
    auto* zone = StaticBox({0, -3}, {4, 1}, true);
    auto* log = zone->AddComponent<ContactLog>();
    // The zone spans y from -3.5 to -2.5. With radius 0.25 the ball enters at y = -2.25 after
    // about 0.68 s and has left at -3.75 after about 0.87 s, so 2 s of ticks cover the whole
    // crossing.
    Ball({0, 0}, 0.25f);
    Ticks(120);
    EXPECT_EQ(log->enters, 1);
    EXPECT_GT(log->stays, 0);
    EXPECT_EQ(log->exits, 1);
}

TEST_F(PhysicsTest, BodiesDestroyedFromACollisionCallbackGoAfterTheStep) {
    StaticBox({0, -2}, {10, 1});
    auto* ball = Ball({0, 0});
    auto* log = ball->AddComponent<ContactLog>();
    log->destroyBothOnCollision = true;
    // The handle can be asked whether the ball still exists after it is destroyed; the raw pointer
    // could not be used for that.
    Handle<GameObject> handle(ball);
    // The box's top is at -1.5, so the ball touches it with its centre at -1 after about 0.45 s,
    // well within these 1.5 s.
    Ticks(90);
    EXPECT_FALSE(handle.Exists());
    EXPECT_TRUE(SceneManager::GetActiveScene()->GetRootGameObjects().empty());
    Ticks(10);  // the world keeps stepping without the removed bodies
}

TEST_F(PhysicsTest, KinematicBodyHangsUntilSwitchedToDynamic) {
    auto* ball = Ball({0, 0});
    auto* rb = ball->GetComponent<Rigidbody2D>();
    rb->SetBodyType(RigidbodyType2D::Kinematic);
    Ticks(30);
    EXPECT_FLOAT_EQ(ball->transform()->position().y, 0);
    rb->SetBodyType(RigidbodyType2D::Dynamic);
    // Half a second of free fall covers about 9.81 * 0.25 / 2 = 1.23, enough to pass -1.
    Ticks(30);
    EXPECT_LT(ball->transform()->position().y, -1);
}

TEST_F(PhysicsTest, StoppedTimeTakesNoSteps) {
    auto* ball = Ball({0, 0});
    Time::timeScale = 0;
    Ticks(30);
    // A time scale of 0 must mean no steps at all, rather than steps of zero length.
    EXPECT_EQ(PhysicsWorld::Get().stepCount(), 0);
    EXPECT_FLOAT_EQ(ball->transform()->position().y, 0);
}

TEST_F(PhysicsTest, OverlapCircleFindsOnlyCollidersOnTheAskedLayers) {
    auto* near = StaticBox({0.5f, 0}, {0.2f, 0.2f});
    near->layer = 3;
    // The collider was built before the layer was changed, so it is rebuilt to take on layer 3.
    near->GetComponent<Collider2D>()->Rebuild();
    StaticBox({-0.5f, 0}, {0.2f, 0.2f});
    StaticBox({5, 0}, {0.2f, 0.2f});
    auto& world = PhysicsWorld::Get();
    // ~0 has every layer bit set, so only distance decides: the box at x = 5 lies outside radius 1
    // and two remain. 1 << 3 then keeps just the layer 3 bit.
    EXPECT_EQ(world.OverlapCircleAll({0, 0}, 1, ~0).size(), 2u);
    auto onLayer3 = world.OverlapCircleAll({0, 0}, 1, 1 << 3);
    ASSERT_EQ(onLayer3.size(), 1u);
    EXPECT_EQ(onLayer3[0]->gameObject, near);
    EXPECT_EQ(world.OverlapPoint({0.5f, 0}), near->GetComponent<Collider2D>());
}

namespace {
// The force is 40 at the origin and falls off as 40 * (1 - distance / radius): distance 1 of 2
// gives 20, 0.5 gives 30, and from the radius outwards it is 0. At the centre there is no
// direction to push in, so the result is zero as well. An upwards value of 1 tilts the direction
// to (1, 1) / √2 but leaves the strength at 20.
struct ExplosionCase {
    const char* name;
    Vector2 body;
    float radius;
    float upwards;
    Vector2 expected;
};
class Explosion : public ::testing::TestWithParam<ExplosionCase> {};
}  // namespace

TEST_P(Explosion, MatchesTheLinearFalloff) {
    const auto& c = GetParam();
    const Vector2 f = Rigidbody2D::ExplosionForceVector(c.body, 40, {0, 0}, c.radius, c.upwards);
    EXPECT_NEAR(f.x, c.expected.x, 1e-4);
    EXPECT_NEAR(f.y, c.expected.y, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Table, Explosion,
                         ::testing::Values(ExplosionCase{"AtTheCentre", {0, 0}, 2, 0, {0, 0}},
                                           ExplosionCase{"MidRadius", {1, 0}, 2, 0, {20, 0}},
                                           ExplosionCase{"QuarterRadius", {0, 0.5f}, 2, 0, {0, 30}},
                                           ExplosionCase{"AtTheRadius", {2, 0}, 2, 0, {0, 0}},
                                           ExplosionCase{"Beyond", {3, 0}, 2, 0, {0, 0}},
                                           ExplosionCase{"UpwardsModifier", {1, 0}, 2, 1, {20 / std::sqrt(2.f), 20 / std::sqrt(2.f)}},
                                           ExplosionCase{"ZeroRadius", {1, 0}, 0, 0, {0, 0}}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(PhysicsTest, ExplosionImpulseChangesVelocityByImpulseOverMass) {
    auto* ball = Ball({1, 0});
    auto* rb = ball->GetComponent<Rigidbody2D>();
    rb->SetMass(2);
    rb->SetGravityScale(0);
    // Half-way out the impulse is 20, and divided by the mass of 2 it gives a speed of 10. It acts
    // at once, so no tick is needed before the check.
    rb->AddExplosionForce(40, {0, 0}, 2, 0, ForceMode2D::Impulse);
    EXPECT_NEAR(rb->velocity().x, 10, 1e-3);
}
