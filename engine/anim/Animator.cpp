/*
 * Runs the clip of the current state and pushes its sprite and track values to the components
 * beside it. Update feeds frame time to Advance, which moves the clock, takes at most one
 * transition, and otherwise applies the pose. Every state change goes through Enter, which applies
 * the new pose at once.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

void Animator::AddState(const std::string& s, AnimationClip clip) {
    // Adding a name again replaces its clip; the first name added becomes the default unless one
    // is already set.
    clips[s] = std::move(clip);
    if (defaultState.empty()) defaultState = s;
}

void Animator::SetDefaultState(const std::string& s) { defaultState = s; }

void Animator::AddTransition(const std::string& from, const std::string& to, const std::string& trigger) {
    transitions.push_back({from, to, trigger, false});
}

void Animator::AddExitTransition(const std::string& from, const std::string& to) {
    transitions.push_back({from, to, "", true});
}

void Animator::SetTrigger(const std::string& trigger) { triggers.insert(trigger); }

void Animator::ResetTrigger(const std::string& trigger) { triggers.erase(trigger); }

void Animator::Play(const std::string& s, float normalizedTime) {
    auto it = clips.find(s);
    if (it == clips.end()) {
        // An unknown name leaves the current state playing.
        Log::Warning("Animator.Play: State could not be found: " + s);
        return;
    }
    Enter(s, normalizedTime * it->second.length);
}

void Animator::Enter(const std::string& s, float startTime) {
    state = s;
    time = startTime;
    Apply();
}

void Animator::OnEnable() {
    triggers.clear();
    if (!defaultState.empty()) Enter(defaultState, 0);
}

void Animator::Update() { Advance(useUnscaledTime ? Time::unscaledDeltaTime : Time::deltaTime); }

void Animator::Advance(float dt) {
    // Nothing runs until OnEnable or Play has entered a state.
    if (state.empty()) return;
    time += dt * speed;
    // Trigger transitions first, then the end of a clip that does not loop.
    for (const auto& t : transitions) {
        // Transitions are tried in the order they were added, and one from any state can also
        // re-enter the current state.
        if (t.onExit || (!t.from.empty() && t.from != state) || !triggers.count(t.trigger)) continue;
        triggers.erase(t.trigger);
        Enter(t.to, 0);
        return;
    }
    const auto& clip = clips.at(state);
    if (!clip.loop && time >= clip.length) {
        for (const auto& t : transitions)
            if (t.onExit && t.from == state) {
                // The overshoot carries over: a 1 second clip left at 1.1 starts the next at about
                // 0.1.
                Enter(t.to, time - clip.length);
                return;
            }
    }
    Apply();
}

void Animator::Apply() {
    auto it = clips.find(state);
    if (it == clips.end() || !gameObject) return;
    const auto& clip = it->second;
    // Tracks need the wrapped or clamped time, whereas SpriteAt does its own from the raw time.
    const float local = clip.loop && clip.length > 0 ? std::fmod(time, clip.length) : std::min(time, clip.length);
    const std::string* sprite = clip.SpriteAt(time);
    for (auto& c : gameObject->Components()) {
        auto* target = dynamic_cast<IAnimationTarget*>(c.get());
        if (!target) continue;
        if (sprite) target->SetAnimatedSprite(*sprite);
        for (const auto& track : clip.tracks) target->SetAnimatedProperty(track.property, AnimationClip::Evaluate(track.keys, local));
    }
}

}  // namespace engine
