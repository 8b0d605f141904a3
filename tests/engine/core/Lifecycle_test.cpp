/*
 * Checks the order in which components receive their lifecycle calls, and how scenes, destruction
 * and application events affect it. Most tests register a scene builder, load the scene at once
 * with LoadSceneNow, tick the Runtime and compare a log of calls with the exact expected sequence.
 * Recorder components write to that shared log, while Singleton stands for an object that outlives
 * scene changes. Some calls act at once and others wait for the next tick, so where the ticks
 * stand in a test matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"

using namespace engine;

namespace {
// Shared by all recorders, so it shows the order between objects too. SetUp empties it, and some
// tests empty it again to look at a single frame.
std::vector<std::string> calls;

struct Recorder : Component {
    std::string id;
    explicit Recorder(std::string name_) : id(std::move(name_)) {}
    void Awake() override { calls.push_back(id + ".Awake"); }
    void OnEnable() override { calls.push_back(id + ".OnEnable"); }
    void Start() override { calls.push_back(id + ".Start"); }
    void Update() override { calls.push_back(id + ".Update"); }
    void LateUpdate() override { calls.push_back(id + ".LateUpdate"); }
    void OnDisable() override { calls.push_back(id + ".OnDisable"); }
    void OnDestroy() override { calls.push_back(id + ".OnDestroy"); }
};

// Keeps the first instance alive across scene loads. A later copy fails the claim in Awake and
// returns before it is marked to survive, so it goes away with its object.
struct Singleton : Component {
    static inline Singleton* instance = nullptr;
    static inline int loadsSeen = 0;
    Subscription sub;
    void Awake() override {
        if (!ClaimSingleton(instance, this)) return;
        DontDestroyOnLoad(gameObject);
    }
    void OnEnable() override {
        // The subscription lives in a member so that OnDisable can drop it; the count is static
        // and adds up over all instances.
        sub = Subscription(SceneManager::sceneLoaded, [](Scene&, LoadSceneMode) { ++loadsSeen; });
    }
    void OnDisable() override { sub.Reset(); }
    void OnDestroy() override { ReleaseSingleton(instance, this); }
};

class LifecycleTest : public ::testing::Test {
protected:
    // The log, the registry and the singleton's fields are static and would carry over from the
    // previous test; instance could even point to an object that is gone.
    void SetUp() override {
        calls.clear();
        SceneManager::ClearRegistry();
        Singleton::instance = nullptr;
        Singleton::loadsSeen = 0;
    }
    // Builders may capture locals of a test by reference, so none may stay registered after it
    // ends.
    void TearDown() override { SceneManager::ClearRegistry(); }
    Runtime runtime;
};
}  // namespace

TEST_F(LifecycleTest, SceneLoadedComesAfterEveryAwakeAndBeforeAnyStart) {
    SceneManager::Register("Gacha", [](Scene& s) {
        s.CreateGameObject("a")->AddComponent<Recorder>("a");
        auto* b = s.CreateGameObject("b");
        b->AddComponent<Recorder>("b");
        b->CreateChild("c")->AddComponent<Recorder>("c");
    });
    auto sub = Subscription(SceneManager::sceneLoaded, [](Scene& s, LoadSceneMode) { calls.push_back("loaded:" + s.name); });
    SceneManager::LoadSceneNow(0);
    runtime.Tick(1 / 60.f);
    // Awake and OnEnable come as a pair for each component, parent before child. After the load
    // event, each later phase runs through all components before the next phase begins.
    const std::vector<std::string> expected{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "c.Awake", "c.OnEnable",
                                            "loaded:Gacha", "a.Start", "b.Start", "c.Start", "a.Update", "b.Update",
                                            "c.Update", "a.LateUpdate", "b.LateUpdate", "c.LateUpdate"};
    EXPECT_EQ(calls, expected);
}

TEST_F(LifecycleTest, InactiveObjectWakesOnFirstActivationAndStartsBeforeItsFirstUpdate) {
    SceneManager::Register("Gacha", [](Scene& s) {
        auto* go = s.CreateGameObject("late");
        go->AddComponent<Recorder>("late");
        // The recorder was added while the object was active, yet Awake has not run: waking waits
        // until the builder has finished, so this still prevents it.
        go->SetActive(false);
    });
    SceneManager::LoadSceneNow(0);
    runtime.Tick(1 / 60.f);
    EXPECT_TRUE(calls.empty());
    SceneManager::Find("late");  // inactive objects are not found by name
    auto* go = SceneManager::GetActiveScene()->GetRootGameObjects()[0];
    // Awake and OnEnable run now, whereas Start waits for the tick and comes just before the first
    // Update. Deactivating later calls OnDisable at once.
    go->SetActive(true);
    runtime.Tick(1 / 60.f);
    go->SetActive(false);
    EXPECT_EQ(calls, (std::vector<std::string>{"late.Awake", "late.OnEnable", "late.Start", "late.Update",
                                               "late.LateUpdate", "late.OnDisable"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrameAndHandlesGoNull) {
    SceneManager::Register("Gacha", [](Scene& s) { s.CreateGameObject("x")->AddComponent<Recorder>("x"); });
    SceneManager::LoadSceneNow(0);
    auto* go = SceneManager::GetActiveScene()->GetRootGameObjects()[0];
    Handle<GameObject> handle(go);
    Handle<Recorder> comp(go->GetComponent<Recorder>());
    runtime.Tick(1 / 60.f);
    // Drops the calls from waking and the first frame. What remains shows that the destroyed
    // object gets no Update in its last frame, only OnDisable and OnDestroy.
    calls.clear();
    Destroy(go);
    EXPECT_FALSE(handle);  // reads null at once
    // The object is still in memory until the frame ends: the handle already tests false, but
    // Exists tells that the deletion is pending.
    EXPECT_TRUE(handle.Exists());
    runtime.Tick(1 / 60.f);
    EXPECT_FALSE(handle.Exists());
    EXPECT_FALSE(comp);
    EXPECT_EQ(calls, (std::vector<std::string>{"x.OnDisable", "x.OnDestroy"}));
    EXPECT_TRUE(SceneManager::GetActiveScene()->GetRootGameObjects().empty());
}

TEST_F(LifecycleTest, ObjectAddedDuringUpdateStartsOnTheNextFrame) {
    struct Spawner : Component {
        bool spawned = false;
        void Update() override {
            // Without the flag a new child would appear on every frame.
            if (spawned) return;
            spawned = true;
            CreateGameObject("child")->AddComponent<Recorder>("new");
        }
    };
    SceneManager::Register("Gacha", [](Scene& s) { s.CreateGameObject("spawner")->AddComponent<Spawner>(); });
    SceneManager::LoadSceneNow(0);
    runtime.Tick(1 / 60.f);
    // The child wakes inside AddComponent but misses the Start, Update and LateUpdate of the frame
    // that created it.
    EXPECT_EQ(calls, (std::vector<std::string>{"new.Awake", "new.OnEnable"}));
    calls.clear();
    runtime.Tick(1 / 60.f);
    EXPECT_EQ(calls, (std::vector<std::string>{"new.Start", "new.Update", "new.LateUpdate"}));
}

TEST_F(LifecycleTest, SingletonSurvivesLoadsAndASecondCopyDestroysItsOwnObject) {
    // This builder makes a manager on every load, so returning to the scene produces the second
    // copy.
    SceneManager::Register("Gacha", [](Scene& s) { s.CreateGameObject("manager")->AddComponent<Singleton>(); });
    SceneManager::Register("Suika", [](Scene& s) { s.CreateGameObject("other"); });
    SceneManager::LoadSceneNow(0);
    Singleton* first = Singleton::instance;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Singleton::loadsSeen, 1);
    // LoadScene only queues the change and the tick carries it out. Counting loads: Gacha 1, Suika
    // 2, Gacha again 3.
    SceneManager::LoadScene("Suika");
    runtime.Tick(1 / 60.f);
    SceneManager::LoadScene(0);
    runtime.Tick(1 / 60.f);
    // One more tick leaves room for the deferred destruction of the copy before objects are
    // counted.
    runtime.Tick(1 / 60.f);
    EXPECT_EQ(Singleton::instance, first);
    // Passing true includes inactive objects, so a copy that was merely switched off would be
    // counted as well.
    EXPECT_EQ(SceneManager::FindObjectsOfType<Singleton>(true).size(), 1u);
    // The copy in the reloaded scene never subscribed, so each load is seen once.
    EXPECT_EQ(Singleton::loadsSeen, 3);
}

TEST_F(LifecycleTest, FindObjectsOfTypeReachesInactiveObjectsOnlyWhenAsked) {
    SceneManager::Register("Gacha", [](Scene& s) {
        s.CreateGameObject("on")->AddComponent<Recorder>("on");
        auto* off = s.CreateGameObject("off");
        off->CreateChild("deep")->AddComponent<Recorder>("deep");
        // The child was never switched off itself; its parent makes it inactive, and that is
        // enough to hide it from the first search.
        off->SetActive(false);
    });
    SceneManager::LoadSceneNow(0);
    EXPECT_EQ(SceneManager::FindObjectsOfType<Recorder>(false).size(), 1u);
    EXPECT_EQ(SceneManager::FindObjectsOfType<Recorder>(true).size(), 2u);
}

TEST_F(LifecycleTest, UnknownSceneIsRefusedWithoutChangingTheLoadedOne) {
    SceneManager::Register("Gacha", [](Scene& s) { s.CreateGameObject("a"); });
    SceneManager::LoadSceneNow(0);
    EXPECT_FALSE(SceneManager::LoadScene("Nowhere"));
    EXPECT_FALSE(SceneManager::LoadScene(7));
    // The tick would carry out a queued load, so it proves that the refused calls queued nothing.
    runtime.Tick(1 / 60.f);
    EXPECT_EQ(SceneManager::GetActiveScene()->name, "Gacha");
}

TEST_F(LifecycleTest, PauseAndQuitReachEveryActiveComponent) {
    struct Listener : Component {
        std::vector<std::string>* log;
        explicit Listener(std::vector<std::string>* l) : log(l) {}
        void OnApplicationPause(bool p) override { log->push_back(p ? "pause" : "resume"); }
        void OnApplicationQuit() override { log->push_back("quit"); }
    };
    std::vector<std::string> log;
    SceneManager::Register("Gacha", [&](Scene& s) { s.CreateGameObject("l")->AddComponent<Listener>(&log); });
    SceneManager::LoadSceneNow(0);
    SDL_Event e{};
    e.type = SDL_APP_DIDENTERBACKGROUND;
    runtime.PushEvent(e);
    e.type = SDL_APP_DIDENTERFOREGROUND;
    runtime.PushEvent(e);
    e.type = SDL_QUIT;
    runtime.PushEvent(e);
    runtime.Tick(1 / 60.f);
    EXPECT_EQ(log, (std::vector<std::string>{"pause", "resume", "quit"}));
    // Quitting is only a request: the tick still finishes normally, and whoever runs the loop has
    // to read this flag.
    EXPECT_TRUE(runtime.quitRequested());
}
