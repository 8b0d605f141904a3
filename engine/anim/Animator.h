#pragma once
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Component.h"

namespace engine {

// A small state machine of clips: named states, trigger transitions (from a state or from any),
// transitions taken when a non-looping clip ends, a speed, and a restart in the default state on enable.
class Animator : public Component {
public:
    void AddState(const std::string& state, AnimationClip clip);
    void SetDefaultState(const std::string& state);
    // An empty `from` means any state.
    void AddTransition(const std::string& from, const std::string& to, const std::string& trigger);
    void AddExitTransition(const std::string& from, const std::string& to);

    // A trigger stays set until a transition uses it, as the player expects of a tap during a move.
    void SetTrigger(const std::string& trigger);
    void ResetTrigger(const std::string& trigger);
    bool IsTriggerSet(const std::string& trigger) const { return triggers.count(trigger) > 0; }
    void Play(const std::string& state, float normalizedTime = 0);
    // Advances by `dt` seconds times the speed (Update calls it with the frame time).
    void Advance(float dt);

    float speed = 1;
    bool useUnscaledTime = false;
    const std::string& currentState() const { return state; }
    bool IsInState(const std::string& s) const { return state == s; }
    float stateTime() const { return time; }
    bool HasState(const std::string& s) const { return clips.count(s) > 0; }

    void OnEnable() override;
    void Update() override;

private:
    void Enter(const std::string& s, float startTime);
    void Apply();
    struct Transition {
        std::string from, to, trigger;
        bool onExit;
    };
    std::map<std::string, AnimationClip> clips;
    std::vector<Transition> transitions;
    std::set<std::string> triggers;
    std::string defaultState;
    std::string state;
    float time = 0;
};

}  // namespace engine
