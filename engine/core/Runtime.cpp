/*
 * Drives one frame at a time: Tick advances the clocks, hands out events, calls the components and
 * hooks phase by phase, and then applies deferred destroys and scene loads. Components are
 * gathered afresh from the loaded scenes as raw pointers, and QueueDestroy only marks and queues,
 * so an object destroyed during Update stays in memory until FlushDestroyed. The queues hold
 * anchors, which can tell that their object has already gone. The clock, the main-thread queue and
 * the scenes are static state, which the constructor and destructor reset between runtimes.
 */
#include "engine/core/Runtime.h"

#include <cassert>
#include <unordered_set>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
Runtime* current = nullptr;

// What a queued anchor still points at; null once it was freed.
template <typename T>
T* Target(const std::shared_ptr<ObjectAnchor>& anchor) {
    return anchor->object ? dynamic_cast<T*>(anchor->object) : nullptr;
}
}  // namespace

Runtime::Runtime() {
    assert(!current && "one runtime at a time");
    current = this;
    Time::Reset();
    MainThread::Clear();
}

// The runtime stays reachable through Instance() until the last line, so destroy callbacks can
// still use services. Each service is held by both the map and serviceOrder; clearing the map
// frees nothing yet, and the pops then set the order.
Runtime::~Runtime() {
    // Tasks that belong to no object may still reach any of them: end them while everything is whole.
    Routines::StopAll();
    SceneManager::UnloadAll();
    Routines::StopAll();
    // Newest first: a later service may lean on an earlier one.
    services.clear();
    while (!serviceOrder.empty()) serviceOrder.pop_back();
    MainThread::Clear();
    SceneManager::sceneLoaded.Clear();
    current = nullptr;
}

Runtime* Runtime::Instance() { return current; }

int Runtime::AddHook(FramePhase phase, std::function<void()> hook) {
    const int id = nextHookId++;
    hooks.emplace(phase, std::make_pair(id, std::move(hook)));
    return id;
}

void Runtime::RemoveHook(int id) {
    for (auto it = hooks.begin(); it != hooks.end(); ++it)
        if (it->second.first == id) {
            hooks.erase(it);
            return;
        }
}

// Runs copies, so a hook may add or remove hooks. One removed during the phase still runs this
// time, and one added waits for the next run.
void Runtime::RunHooks(FramePhase phase) {
    std::vector<std::function<void()>> run;
    auto [b, e] = hooks.equal_range(phase);
    for (auto it = b; it != e; ++it) run.push_back(it->second.second);
    for (auto& h : run) h();
}

void Runtime::PushEvent(const SDL_Event& event) { inputQueue.push_back(event); }

void Runtime::NotifyPause(bool isPaused) {
    pausedFlag = isPaused;
    for (Component* c : ActiveComponents()) c->OnApplicationPause(isPaused);
    onPause.Invoke(isPaused);
}

void Runtime::RequestQuit() {
    if (quitFlag) return;
    quitFlag = true;
    for (Component* c : ActiveComponents()) c->OnApplicationQuit();
    onQuit.Invoke();
}

void Runtime::HandlePlatformEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING: RequestQuit(); break;
        case SDL_APP_DIDENTERBACKGROUND: NotifyPause(true); break;
        case SDL_APP_DIDENTERFOREGROUND: NotifyPause(false); break;
        case SDL_WINDOWEVENT:
            // The flag keeps a minimise that arrives while already paused from notifying twice.
            if (e.window.event == SDL_WINDOWEVENT_MINIMIZED && !pausedFlag) NotifyPause(true);
            if (e.window.event == SDL_WINDOWEVENT_RESTORED && pausedFlag) NotifyPause(false);
            break;
        default: break;
    }
}

// A snapshot, with the kept-alive scene's components first. Callbacks can disable or destroy
// entries further along, which is why the loops in Tick check isActiveAndEnabled again before each
// call.
std::vector<Component*> Runtime::ActiveComponents() const {
    std::vector<Component*> out;
    for (Scene* s : SceneManager::LoadedScenes())
        for (GameObject* root : s->GetRootGameObjects())
            root->VisitTree([&](GameObject& g) {
                if (!g.activeInHierarchy() || g.IsDestroying()) return;
                for (auto& c : g.Components())
                    if (c->awokenFlag && c->enabledFlag && !c->IsDestroying()) out.push_back(c.get());
            });
    return out;
}

void Runtime::Tick(float dt) {
    Time::frameCount++;
    Time::unscaledDeltaTime = dt;
    Time::deltaTime = dt * Time::timeScale;
    Time::time += Time::deltaTime;
    Time::unscaledTime += dt;

    // 1. Input.
    if (pollSdlEvents) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) inputQueue.push_back(e);
    }
    // After the swap, events pushed during this frame collect in inputQueue for the next one, and
    // FrameEvents() stays readable until the next Tick.
    frameEvents.swap(inputQueue);
    inputQueue.clear();
    for (const SDL_Event& e : frameEvents) HandlePlatformEvent(e);
    RunHooks(FramePhase::Input);

    // 2. Work handed over from other threads.
    MainThread::RunPending();

    // 3. Fixed steps, Start, Update, routines, tweens, LateUpdate.
    fixedAccumulator += Time::deltaTime;
    // With a step of 0.02, a frame of 0.05 runs two steps and carries 0.01 over. A frame of 0.5
    // stops after eight steps with 0.34 left, which the check below drops. The 1e-7 keeps a
    // rounding error from delaying a step by a frame.
    for (int steps = 0; fixedAccumulator + 1e-7 >= Time::fixedDeltaTime && steps < 8; ++steps) {
        fixedAccumulator -= Time::fixedDeltaTime;
        for (Component* c : ActiveComponents())
            if (c->isActiveAndEnabled() && c->startedFlag) c->FixedUpdate();
        RunHooks(FramePhase::FixedUpdate);
    }
    if (fixedAccumulator > Time::fixedDeltaTime) fixedAccumulator = 0;  // too far behind: drop, don't spiral

    // Start and Update share one list, so all the Starts come before the first Update, and a
    // component that appears during either gets its Start next frame. One that is disabled now
    // keeps startedFlag false and starts once enabled.
    const auto components = ActiveComponents();
    for (Component* c : components)
        if (!c->startedFlag && c->isActiveAndEnabled()) {
            c->startedFlag = true;
            c->Start();
        }
    for (Component* c : components)
        if (c->startedFlag && c->isActiveAndEnabled()) c->Update();
    Routines::TickUpdate();
    RunHooks(FramePhase::AfterRoutines);
    for (Component* c : ActiveComponents())
        if (c->startedFlag && c->isActiveAndEnabled()) c->LateUpdate();

    // 4. Deferred work.
    FlushDestroyed();
    SceneManager::ApplyPending();

    // 5. Draw, end-of-frame waits, present.
    RunHooks(FramePhase::Render);
    Routines::TickEndOfFrame();
    RunHooks(FramePhase::Present);
}

// Without a delay the tree is marked at once, so lookups skip it from now on. The delay runs on
// scaled time: 2 seconds queued at time 10 fall due at 12, however long a pause at time scale 0
// lasts.
void Runtime::QueueDestroy(GameObject* object, float delaySeconds) {
    if (delaySeconds <= 0) object->MarkTreeDestroying();
    pendingObjects.push_back({object->Anchor(), Time::time + delaySeconds});
}

void Runtime::QueueDestroy(Component* component) {
    component->MarkDestroying();
    pendingComponents.push_back(component->Anchor());
}

void Runtime::FlushDestroyed() {
    // Destroy callbacks may destroy more; loop until nothing due is left.
    for (int pass = 0; pass < 16 && (!pendingObjects.empty() || !pendingComponents.empty()); ++pass) {
        auto components = std::move(pendingComponents);
        pendingComponents.clear();
        for (auto& anchor : components) {
            auto* c = Target<Component>(anchor);
            if (!c || !c->gameObject) continue;
            GameObject* owner = c->gameObject;
            if (c->enableCalled) {
                c->enableCalled = false;
                c->OnDisable();
            }
            c->StopAllCoroutines();
            if (c->awokenFlag) c->OnDestroy();
            // Stops once more after OnDestroy, for whatever that callback started.
            Routines::StopOwnedBy(*c->Anchor());
            auto owned = owner->DetachComponent(c);
        }
        std::vector<PendingObject> due, later;
        for (auto& p : pendingObjects) (p.at <= Time::time + 1e-9 ? due : later).push_back(p);
        pendingObjects = std::move(later);
        // Only delayed objects are left, so further passes would find nothing to do.
        if (due.empty() && pendingComponents.empty()) break;
        std::vector<GameObject*> tops;
        std::unordered_set<GameObject*> dueSet;
        for (auto& p : due) {
            auto* g = Target<GameObject>(p.anchor);
            if (!g) continue;
            g->MarkTreeDestroying();
            if (dueSet.insert(g).second) tops.push_back(g);
        }
        // Callbacks, then every routine bound to anything due, and only then is memory freed, so a
        // routine's locals never reach an object that went before them. An object under another due
        // one goes with it.
        std::erase_if(tops, [&](GameObject* g) {
            // If A holds B, B holds C, and A and C are due, the walk up from C reaches A and drops
            // C from tops; freeing A frees it too.
            for (GameObject* up = g->parent(); up; up = up->parent())
                if (dueSet.count(up)) return true;
            return false;
        });
        // Anchors rather than pointers, because a callback may free another entry; each loop below
        // looks its target up again.
        std::vector<std::shared_ptr<ObjectAnchor>> anchors;
        for (GameObject* g : tops) anchors.push_back(g->Anchor());
        for (auto& a : anchors)
            if (auto* g = Target<GameObject>(a)) g->RunDestroyCallbacks();
        for (auto& a : anchors)
            if (auto* g = Target<GameObject>(a)) g->StopTreeRoutines();
        for (auto& a : anchors)
            if (auto* g = Target<GameObject>(a)) auto owned = g->DetachOwned();
    }
}

}  // namespace engine
