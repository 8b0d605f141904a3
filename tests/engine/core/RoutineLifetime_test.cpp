/*
 * Checks that a suspended routine is ended before the components it points to are freed, whatever
 * removes its owner. The fixture loads a small scene with two Holder components, starts a routine
 * that never finishes by itself, and then removes the owner in the way the case asks. Destructors
 * append to a shared event list, so the order of entries is the order of teardown. The
 * parameterised test pairs ways of binding a routine with ways of losing the owner, and a last
 * test loads one owner with many tasks.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"

using namespace engine;

namespace {
constexpr float DT = 1.0f / 60.0f;

// Kept outside the fixture because the destructors of Holder and Guard write to it. Components
// that outlive a test's checks are freed in TearDown and still add entries, so SetUp has to clear
// it.
std::vector<std::string> events;
int ownDestroyCalls = 0;

// A component whose memory going is recorded, so a routine ended after it shows in the order.
struct Holder : Component {
    std::string label;
    std::string state = "waiting";
    explicit Holder(std::string l) : label(std::move(l)) {}
    ~Holder() override { events.push_back("freed " + label); }
    // Adds 1 for the component labelled "own" and 0 for the other, so the count shows whether the
    // owner got its callback exactly once.
    void OnDestroy() override { ownDestroyCalls += label == "own"; }
};

// A routine's local that writes into two components when the routine ends, as a completion guard does.
struct Guard {
    Holder* own;
    Holder* sibling;
    Guard(Holder* o, Holder* s) : own(o), sibling(s) {}
    // A copy would run the destructor a second time and put an extra "ended" in the list.
    Guard(const Guard&) = delete;
    // Both pointers are written through here, so this must run while both components are alive.
    // The event comes after the writes, so "ended" means both were reached.
    ~Guard() {
        own->state = "ended";
        sibling->state = "ended";
        events.push_back("ended");
    }
};

// The condition is never true, so the guard's destructor runs only when the suspended frame is
// destroyed. Were the routine resumed past the wait instead, "ran on" would appear in the events
// and fail the comparison.
Routine WaitsForever(Holder* own, Holder* sibling) {
    Guard guard(own, sibling);
    auto never = WaitUntil([] { return false; });
    co_await never;
    events.push_back("ran on");
}

enum class Bound { Coroutine, TaskOnComponent, TaskOnObject, Unbound };
// The order matters: the test compares with >= LoadOtherScene to tell the moments that also remove
// the sibling. A new moment that leaves the sibling alive belongs before that value.
enum class Moment { DestroyComponent, DestroyObject, DestroyParent, DestroyObjectAndParent, LoadOtherScene, UnloadAll, RuntimeGone };

struct LifetimeCase {
    // Becomes the suffix of the test's name, so it must be unique and made of characters
    // GoogleTest accepts there.
    const char* name;
    Bound bound;
    Moment moment;
};

// Scene "Host": parent/host carries the routine's component, "other" a second one the routine also reaches.
class RoutineLifetime : public ::testing::TestWithParam<LifetimeCase> {
protected:
    // Also runs for the TEST_F at the end, which has no parameter, so GetParam() must not be
    // called here.
    void SetUp() override {
        events.clear();
        ownDestroyCalls = 0;
        runtime.emplace();
        SceneManager::ClearRegistry();
        SceneManager::Register("Host", [](Scene& s) {
            s.CreateGameObject("parent")->CreateChild("host")->AddComponent<Holder>("own");
            s.CreateGameObject("other")->AddComponent<Holder>("sibling");
        });
        SceneManager::Register("Next", [](Scene& s) { s.CreateGameObject("next"); });
        // Index 0 is "Host", the first scene registered after the registry was cleared.
        SceneManager::LoadSceneNow(0);
        own = SceneManager::FindObjectOfType<Holder>();
        for (Holder* h : SceneManager::FindObjectsOfType<Holder>(true))
            if (h->label == "sibling") sibling = h;
        // The single lookup could return either Holder, so the label is checked before any test
        // relies on the pointer.
        ASSERT_TRUE(own && sibling && own->label == "own");
    }
    void TearDown() override {
        // Does nothing when the case has already reset the runtime.
        runtime.reset();
        SceneManager::ClearRegistry();
    }
    void Start(Bound bound) {
        switch (bound) {
            case Bound::Coroutine: own->StartCoroutine(WaitsForever(own, sibling)); break;
            case Bound::TaskOnComponent: StartTask(WaitsForever(own, sibling), own->Anchor()); break;
            case Bound::TaskOnObject: StartTask(WaitsForever(own, sibling), own->gameObject->Anchor()); break;
            // With no anchor there is no owner to lose, so the table pairs this binding only with
            // unloading everything and with the runtime going.
            case Bound::Unbound: StartTask(WaitsForever(own, sibling)); break;
        }
    }
    // Destroy and LoadScene are followed by a tick, in which their effect is carried out.
    // UnloadAll and the runtime reset return early, and after the reset there is no runtime left
    // to tick.
    void Reach(Moment moment) {
        switch (moment) {
            case Moment::DestroyComponent: Destroy(own); break;
            case Moment::DestroyObject: Destroy(own->gameObject); break;
            case Moment::DestroyParent: Destroy(own->gameObject->parent()); break;
            case Moment::DestroyObjectAndParent:
                Destroy(own->gameObject);
                // Still reads through own after its object was passed to Destroy, which relies on
                // the object staying in memory until the tick.
                Destroy(own->gameObject->parent());
                break;
            case Moment::LoadOtherScene: SceneManager::LoadScene("Next"); break;
            case Moment::UnloadAll: SceneManager::UnloadAll(); return;
            case Moment::RuntimeGone: runtime.reset(); return;
        }
        runtime->Tick(DT);
    }

    std::optional<Runtime> runtime;
    Holder* own = nullptr;
    Holder* sibling = nullptr;
};

}  // namespace

// Whenever the routine's owner goes, the routine ends first, once, while what it reaches is still whole.
TEST_P(RoutineLifetime, TheRoutineEndsBeforeAnythingItReachesIsFreed) {
    Start(GetParam().bound);
    runtime->Tick(DT);
    runtime->Tick(DT);
    // No event after two frames proves the routine is still waiting, so a later "ended" can only
    // come from the removal.
    ASSERT_EQ(events, std::vector<std::string>{});
    const bool siblingGoes = GetParam().moment >= Moment::LoadOtherScene;
    Reach(GetParam().moment);
    // One more frame gives a late or repeated ending the chance to show up in the events.
    if (runtime) runtime->Tick(DT);

    std::vector<std::string> expected{"ended", "freed own"};
    if (siblingGoes) expected.push_back("freed sibling");
    auto seen = events;
    // Within one scene the two components may go in either order; both go after the routine.
    if (siblingGoes && seen.size() == 3 && seen[1] == "freed sibling") {
        // Puts the two frees into the expected order. Entry 0 is left alone, so "ended" must still
        // come first.
        std::swap(seen[1], seen[2]);
    }
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(Routines::Count(), 0u);
    EXPECT_EQ(ownDestroyCalls, 1);
    // The pointer may be read only in the cases where the sibling survives; in the others it has
    // been freed.
    if (!siblingGoes) {
        EXPECT_EQ(sibling->state, "ended");
    }
}

INSTANTIATE_TEST_SUITE_P(
    EveryBindingAndMoment, RoutineLifetime,
    ::testing::Values(LifetimeCase{"CoroutineComponentDestroyed", Bound::Coroutine, Moment::DestroyComponent},
                      LifetimeCase{"CoroutineObjectDestroyed", Bound::Coroutine, Moment::DestroyObject},
                      LifetimeCase{"CoroutineParentDestroyed", Bound::Coroutine, Moment::DestroyParent},
                      LifetimeCase{"CoroutineSceneReplaced", Bound::Coroutine, Moment::LoadOtherScene},
                      LifetimeCase{"CoroutineEverythingUnloaded", Bound::Coroutine, Moment::UnloadAll},
                      LifetimeCase{"CoroutineRuntimeGone", Bound::Coroutine, Moment::RuntimeGone},
                      LifetimeCase{"TaskOnComponentComponentDestroyed", Bound::TaskOnComponent, Moment::DestroyComponent},
                      LifetimeCase{"TaskOnComponentObjectDestroyed", Bound::TaskOnComponent, Moment::DestroyObject},
                      LifetimeCase{"TaskOnComponentParentDestroyed", Bound::TaskOnComponent, Moment::DestroyParent},
                      LifetimeCase{"TaskOnComponentObjectAndParentDestroyed", Bound::TaskOnComponent, Moment::DestroyObjectAndParent},
                      LifetimeCase{"TaskOnComponentSceneReplaced", Bound::TaskOnComponent, Moment::LoadOtherScene},
                      LifetimeCase{"TaskOnComponentEverythingUnloaded", Bound::TaskOnComponent, Moment::UnloadAll},
                      LifetimeCase{"TaskOnComponentRuntimeGone", Bound::TaskOnComponent, Moment::RuntimeGone},
                      LifetimeCase{"TaskOnObjectObjectDestroyed", Bound::TaskOnObject, Moment::DestroyObject},
                      LifetimeCase{"TaskOnObjectParentDestroyed", Bound::TaskOnObject, Moment::DestroyParent},
                      LifetimeCase{"TaskOnObjectObjectAndParentDestroyed", Bound::TaskOnObject, Moment::DestroyObjectAndParent},
                      LifetimeCase{"TaskOnObjectSceneReplaced", Bound::TaskOnObject, Moment::LoadOtherScene},
                      LifetimeCase{"TaskOnObjectEverythingUnloaded", Bound::TaskOnObject, Moment::UnloadAll},
                      LifetimeCase{"TaskOnObjectRuntimeGone", Bound::TaskOnObject, Moment::RuntimeGone},
                      LifetimeCase{"UnboundTaskEverythingUnloaded", Bound::Unbound, Moment::UnloadAll},
                      LifetimeCase{"UnboundTaskRuntimeGone", Bound::Unbound, Moment::RuntimeGone}),
    [](const auto& p) { return std::string(p.param.name); });

namespace {
Routine EndsAtOnce() { co_return; }
}  // namespace

// Many tasks on one owner, some long finished (the owner's list is pruned as it grows): every one still
// waiting ends before the owner goes.
TEST_F(RoutineLifetime, EveryWaitingTaskOfABusyOwnerEndsBeforeItGoes) {
    // All 20 rounds start a task that finishes at once, and the 10 with an even i add one that
    // waits. The expected list is therefore ten "ended" entries followed by "freed own".
    for (int i = 0; i < 20; ++i) {
        StartTask(EndsAtOnce(), own->Anchor());
        if (i % 2 == 0) StartTask(WaitsForever(own, sibling), own->Anchor());
    }
    runtime->Tick(DT);
    Destroy(own);
    runtime->Tick(DT);
    std::vector<std::string> expected(10, "ended");
    expected.push_back("freed own");
    EXPECT_EQ(events, expected);
    EXPECT_EQ(Routines::Count(), 0u);
}
