#pragma once
#include <SDL.h>

#include <functional>
#include <map>
#include <memory>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Component;

enum class FramePhase { Input, FixedUpdate, AfterRoutines, Render, Present };

// The frame loop, in one order everywhere: input, main-thread queue, fixed steps, Start and Update,
// routines, tweens, LateUpdate, deferred destroys and scene loads, draw, end-of-frame waits, present.
// One per process at a time; tests make a fresh one per case and drive Tick with a fixed dt.
class Runtime {
public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime* Instance();

    void Tick(float dt);
    int AddHook(FramePhase phase, std::function<void()> hook);
    void RemoveHook(int id);

    // The input queue: the app polls SDL into it, tests push into it.
    void PushEvent(const SDL_Event& event);
    const std::vector<SDL_Event>& FrameEvents() const { return frameEvents; }
    bool pollSdlEvents = false;

    // The platform's pause, resume and quit, as a window event or an app event would bring them.
    void NotifyPause(bool paused);
    void RequestQuit();
    bool quitRequested() const { return quitFlag; }
    bool paused() const { return pausedFlag; }

    void QueueDestroy(GameObject* object, float delaySeconds = 0);
    void QueueDestroy(Component* component);
    // Applies pending destroys now (end of frame, or a test between ticks).
    void FlushDestroyed();

    Event<bool> onPause;
    Event<> onQuit;

    // A module-wide object (the physics world, the tween engine, the UI event system) that lives as long
    // as this runtime; made on first use, destroyed after the scenes unload.
    template <typename T>
    T& Service() {
        auto& slot = services[std::type_index(typeid(T))];
        if (!slot) {
            auto made = std::make_shared<T>();
            slot = made;
            serviceOrder.push_back(made);
            return *made;
        }
        return *std::static_pointer_cast<T>(slot);
    }
    template <typename T>
    T* FindService() {
        auto it = services.find(std::type_index(typeid(T)));
        return it == services.end() ? nullptr : static_cast<T*>(it->second.get());
    }

private:
    void HandlePlatformEvent(const SDL_Event& e);
    std::vector<Component*> ActiveComponents() const;
    void RunHooks(FramePhase phase);

    std::map<std::type_index, std::shared_ptr<void>> services;
    std::vector<std::shared_ptr<void>> serviceOrder;
    std::vector<SDL_Event> inputQueue;
    std::vector<SDL_Event> frameEvents;
    std::multimap<FramePhase, std::pair<int, std::function<void()>>> hooks;
    int nextHookId = 1;
    double fixedAccumulator = 0;
    bool quitFlag = false;
    bool pausedFlag = false;
    struct PendingObject {
        std::shared_ptr<ObjectAnchor> anchor;
        double at;
    };
    std::vector<PendingObject> pendingObjects;
    std::vector<std::shared_ptr<ObjectAnchor>> pendingComponents;
};

}  // namespace engine
