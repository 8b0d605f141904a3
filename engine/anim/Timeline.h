#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;

// A director of timed clips: play, pause, resume, stop, set the time, and evaluate the state at any time.
class Timeline : public Component {
public:
    enum class WrapMode { None, Hold, Loop };
    // `evaluate` gets the clip's local time, clamped into the clip, and whether the time is inside it.
    using Evaluate = std::function<void(float localTime, bool inside)>;

    void AddClip(float start, float end, Evaluate evaluate);
    // Shows `target` only while the time is inside [start, end).
    void AddActivation(float start, float end, GameObject* target);

    void Play();
    void Pause();
    void Resume();
    // Ends playback and returns to time 0 (without evaluating).
    void Stop();
    void SetTime(double t) { currentTime = t; }
    double time() const { return currentTime; }
    // Applies every clip at the current time.
    void EvaluateNow();
    void Advance(float dt);

    bool playing() const { return isPlaying && !isPaused; }
    bool paused() const { return isPaused; }

    double duration = 0;
    WrapMode wrapMode = WrapMode::None;
    bool playOnAwake = false;
    bool useUnscaledTime = false;
    Event<> stopped;

    void Awake() override;
    void Update() override;

private:
    struct Clip {
        float start, end;
        Evaluate evaluate;
    };
    std::vector<Clip> clips;
    double currentTime = 0;
    bool isPlaying = false;
    bool isPaused = false;
};

}  // namespace engine
