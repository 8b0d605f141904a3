/*
 * Runs a list of clips against one clock. Update feeds frame time to Advance, which moves
 * currentTime and has EvaluateNow call every clip, inside or not, so that a clip can also undo its
 * effect once the time has left it. What happens on reaching duration is settled by wrapMode.
 */
#include "engine/anim/Timeline.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {

void Timeline::AddClip(float start, float end, Evaluate evaluate) {
    clips.push_back({start, end, std::move(evaluate)});
    duration = std::max(duration, static_cast<double>(end));
}

void Timeline::AddActivation(float start, float end, GameObject* target) {
    Handle<GameObject> h(target);
    AddClip(start, end, [h](float, bool inside) {
        if (GameObject* g = h.Get()) g->SetActive(inside);
    });
}

void Timeline::Awake() {
    if (playOnAwake) Play();
}

void Timeline::Play() {
    isPlaying = true;
    isPaused = false;
    EvaluateNow();
}

void Timeline::Pause() {
    if (isPlaying) isPaused = true;
}

void Timeline::Resume() {
    if (isPlaying) isPaused = false;
}

void Timeline::Stop() {
    isPlaying = false;
    isPaused = false;
    currentTime = 0;
}

void Timeline::EvaluateNow() {
    const auto t = static_cast<float>(currentTime);
    for (auto& c : clips) {
        // The end is exclusive: with clips [0, 2) and [2, 4), only the second is inside at t = 2.
        const bool inside = t >= c.start && t < c.end;
        const float local = std::clamp(t - c.start, 0.0f, c.end - c.start);
        c.evaluate(local, inside);
    }
}

void Timeline::Update() {
    if (playing()) Advance(useUnscaledTime ? Time::unscaledDeltaTime : Time::deltaTime);
}

void Timeline::Advance(float dt) {
    if (!playing()) return;
    currentTime += dt;
    if (currentTime < duration) {
        EvaluateNow();
        return;
    }
    switch (wrapMode) {
        case WrapMode::Loop:
            // Carries the overshoot into the next round: 5.25 with a duration of 5 goes on at
            // 0.25.
            currentTime = duration > 0 ? std::fmod(currentTime, duration) : 0;
            EvaluateNow();
            break;
        case WrapMode::Hold:
            currentTime = duration;
            EvaluateNow();
            break;
        case WrapMode::None:
            currentTime = duration;
            EvaluateNow();
            // Stopping comes before the event, so a listener that calls Play starts again from
            // time 0 and is not stopped afterwards.
            Stop();
            stopped.Invoke();
            break;
    }
}

}  // namespace engine
