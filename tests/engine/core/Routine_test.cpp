/*
 * Checks coroutines bound to components, detached tasks, futures and the main-thread queue. A
 * routine runs at once up to its first wait and is then resumed by Runtime ticks, so tests count
 * ticks of 1/60 s to place each step. Routines write to logs, flags or counters through pointers
 * to locals of the test. The recurring question is what happens to a suspended routine when its
 * owner is destroyed, deactivated or stopped: it must not resume, and its locals must be freed
 * exactly once.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/MainThread.h"
#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "tests/support/LogCapture.h"

using namespace engine;

namespace {
constexpr float DT = 1.0f / 60.0f;

// Counts constructions and destructions of a routine's local, so a leak or a double free shows.
struct Tracker {
    int* alive;
    explicit Tracker(int* a) : alive(a) { ++*alive; }
    // A copy would be subtracted on destruction without having been added, which would spoil the
    // count.
    Tracker(const Tracker&) = delete;
    ~Tracker() { --*alive; }
};

class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override {
        SceneManager::ClearRegistry();
        SceneManager::Register("Gacha", [](Scene& s) { s.CreateGameObject("host"); });
        SceneManager::LoadSceneNow(0);
        host = SceneManager::GetActiveScene()->GetRootGameObjects()[0];
        // A plain Component is enough, since it is only needed to start and own routines.
        owner = host->AddComponent<Component>();
    }
    void Ticks(int n) {
        for (int i = 0; i < n; ++i) runtime.Tick(DT);
    }
    Runtime runtime;
    GameObject* host = nullptr;
    Component* owner = nullptr;
};

Routine Steps(std::vector<std::string>* log) {
    log->push_back("start");
    co_await NextFrame();
    log->push_back("frame1");
    co_await WaitForSeconds(0.5f);
    log->push_back("half-second");
    co_await WaitForSecondsRealtime(0.1f);
    log->push_back("real");
}

// The tracker lives in the coroutine's frame, so alive drops to 0 when that frame is destroyed,
// whether the routine finished or was stopped. The flag is set only if the routine resumed after
// its wait.
Routine WaitThenMark(int* alive, bool* after) {
    Tracker t(alive);
    co_await WaitForSeconds(1.0f);
    *after = true;
}

Task<int> Answer() {
    co_await NextFrame();
    co_return 42;
}

Routine UsesAnswer(int* out) {
    int v = co_await Answer();
    *out = v;
}

Routine Throws() {
    co_await NextFrame();
    throw std::runtime_error("boom");
}
}  // namespace

TEST_F(RoutineTest, RunsToItsFirstWaitAtOnceThenResumesOnLaterFrames) {
    std::vector<std::string> log;
    owner->StartCoroutine(Steps(&log));
    EXPECT_EQ(log, (std::vector<std::string>{"start"}));
    // The half-second wait begins during this tick, which does not count towards it: another 30
    // ticks are needed.
    Ticks(1);
    EXPECT_EQ(log.back(), "frame1");
    Ticks(29);  // 0.4833 s
    EXPECT_EQ(log.back(), "frame1");
    Ticks(1);  // 0.5 s
    EXPECT_EQ(log.back(), "half-second");
    // Six ticks of 1/60 s make the 0.1 s of the realtime wait.
    Ticks(6);
    EXPECT_EQ(log.back(), "real");
    EXPECT_EQ(Routines::Count(), 0u);
}

TEST_F(RoutineTest, ScaledWaitHoldsWhileTimeIsStoppedButRealtimeWaitDoesNot) {
    bool scaledDone = false, realDone = false;
    // The flag is passed as a parameter, which is stored in the coroutine's frame. A capture would
    // stay in the lambda object and could be gone when the routine resumes.
    auto scaled = [](bool* done) -> Routine {
        co_await WaitForSeconds(0.1f);
        *done = true;
    };
    auto real = [](bool* done) -> Routine {
        co_await WaitForSecondsRealtime(0.1f);
        *done = true;
    };
    Time::timeScale = 0;
    owner->StartCoroutine(scaled(&scaledDone));
    owner->StartCoroutine(real(&realDone));
    // Twenty ticks are 0.33 s of real time, well past 0.1 s, but no scaled time at all.
    Ticks(20);
    EXPECT_FALSE(scaledDone);
    EXPECT_TRUE(realDone);
}

TEST_F(RoutineTest, OwnerDestroyedWhileWaitingEndsTheRoutineAndFreesItsLocalsOnce) {
    int alive = 0;
    bool after = false;
    owner->StartCoroutine(WaitThenMark(&alive, &after));
    EXPECT_EQ(alive, 1);
    Ticks(10);
    Destroy(host);
    // 100 ticks are about 1.67 s, past the 1 s wait, so a routine that survived would have set the
    // flag.
    Ticks(100);
    EXPECT_EQ(alive, 0);
    EXPECT_FALSE(after);
    EXPECT_EQ(Routines::Count(), 0u);
}

TEST_F(RoutineTest, DeactivatingTheObjectStopsItsRoutines) {
    int alive = 0;
    bool after = false;
    owner->StartCoroutine(WaitThenMark(&alive, &after));
    host->SetActive(false);
    // No tick in between: deactivation frees the routine's frame straight away, and activating
    // again does not bring it back.
    EXPECT_EQ(alive, 0);
    host->SetActive(true);
    Ticks(100);
    EXPECT_FALSE(after);
}

TEST_F(RoutineTest, StartOnInactiveObjectIsRefusedWithAnError) {
    testsupport::LogCapture logs;
    host->SetActive(false);
    int alive = 0;
    bool after = false;
    EXPECT_FALSE(owner->StartCoroutine(WaitThenMark(&alive, &after)).Running());
    EXPECT_EQ(alive, 0);
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "inactive"));
}

TEST_F(RoutineTest, RoutineThatDestroysItsOwnerRunsOnToItsNextWaitOnly) {
    std::vector<std::string> log;
    auto selfDestruct = [](GameObject* go, std::vector<std::string>* l) -> Routine {
        co_await NextFrame();
        // Destruction is deferred, so the code up to the next wait still runs in this tick; after
        // that the routine is gone with its owner.
        Destroy(go);
        l->push_back("same tick");
        co_await NextFrame();
        l->push_back("never");
    };
    owner->StartCoroutine(selfDestruct(host, &log));
    Ticks(5);
    EXPECT_EQ(log, (std::vector<std::string>{"same tick"}));
}

TEST_F(RoutineTest, AwaitedTaskReturnsItsValueAndNestedChainsDieWithTheRoot) {
    int out = 0;
    owner->StartCoroutine(UsesAnswer(&out));
    // Answer waits one frame, then its value passes to the routine that awaits it.
    Ticks(2);
    EXPECT_EQ(out, 42);

    int alive = 0;
    bool after = false;
    auto outer = [](int* a, bool* f) -> Routine {
        Tracker t(a);
        auto inner = WaitThenMark(a, f);
        co_await inner;
    };
    auto handle = owner->StartCoroutine(outer(&alive, &after));
    // Both the outer and the inner routine have run to their first wait, and each holds a tracker
    // on the same counter.
    EXPECT_EQ(alive, 2);
    // Stopping the outer routine frees the inner one it awaits too, without waiting for a tick.
    owner->StopCoroutine(handle);
    EXPECT_EQ(alive, 0);
    Ticks(100);
    EXPECT_FALSE(after);
}

TEST_F(RoutineTest, ExceptionIsLoggedAndEndsOnlyThatRoutine) {
    testsupport::LogCapture logs;
    std::vector<std::string> log;
    owner->StartCoroutine(Throws());
    owner->StartCoroutine(Steps(&log));
    // Steps needs 1 + 30 + 6 = 37 ticks, so 60 let it finish beside the routine that threw.
    Ticks(60);
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "Exception: boom"));
    EXPECT_EQ(log.back(), "real");
}

TEST_F(RoutineTest, FutureResumesTheWaitingTaskOnTheMainThreadAfterItIsSet) {
    Future<std::string> reply;
    std::string got;
    // The future is taken by value, so the coroutine keeps its own copy; copies share one state,
    // and Set on another copy wakes this waiter.
    auto waiter = [](Future<std::string> f, std::string* g) -> Task<void> { *g = co_await f; };
    StartTask(waiter(reply, &got));
    Ticks(3);
    EXPECT_TRUE(got.empty());
    // The worker does not set the future itself but posts the job, so Set runs on the main thread
    // during a later tick.
    std::thread worker([reply]() mutable { MainThread::Post([reply]() mutable { reply.Set("hello"); }); });
    // Joining makes sure the job is in the queue before the ticks begin.
    worker.join();
    Ticks(2);
    EXPECT_EQ(got, "hello");
}

TEST_F(RoutineTest, DetachedTaskBoundToAnOwnerDiesWithIt) {
    int alive = 0;
    bool after = false;
    // A detached task has no component behind it; the anchor ties its life to the host object.
    StartTask(WaitThenMark(&alive, &after), host->Anchor());
    Destroy(host);
    Ticks(100);
    EXPECT_EQ(alive, 0);
    EXPECT_FALSE(after);
}

TEST(MainThreadQueue, RunsWorkInArrivalOrderAndDefersWhatIsPostedMeanwhile) {
    std::vector<int> order;
    // The queue is static, so work left by earlier tests is dropped first.
    MainThread::Clear();
    MainThread::Post([&] {
        order.push_back(1);
        // Work posted while the queue is being run waits for the next RunPending; otherwise a job
        // that posts itself again would keep the loop from ending.
        MainThread::Post([&] { order.push_back(3); });
    });
    MainThread::Post([&] { order.push_back(2); });
    MainThread::RunPending();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    MainThread::RunPending();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}
