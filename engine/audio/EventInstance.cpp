/*
 * Controls at most one voice on the engine's device, with -1 meaning none. Parameter changes reach
 * a started voice at once, while those made earlier take effect through Gain when Start runs.
 */
#include "engine/audio/EventInstance.h"

#include <algorithm>

#include "engine/audio/AudioEngine.h"

namespace engine {

EventInstance::EventInstance(AudioEngine& engine_, EventDescription description_, int clip_)
    : engine(engine_), description(std::move(description_)), clip(clip_) {
    // The names are fixed here; SetParameter refuses others.
    for (const auto& p : description.parameters) parameters[p] = 1.0f;
}

EventInstance::~EventInstance() { Release(); }

void EventInstance::Start() {
    if (released) return;
    // Starting again restarts, as a sound event does; never two voices for one instance.
    if (voice >= 0) engine.Backend().Stop(voice);
    // The loop flag is passed twice because looping events count as music and use the reserved
    // voices. A result of -1 leaves the instance silent but able to start again.
    voice = engine.Backend().Play(clip, description.loop, description.loop, Gain());
}

void EventInstance::Stop() {
    if (released || voice < 0) return;
    engine.Backend().Stop(voice);
    voice = -1;
}

void EventInstance::Release() {
    if (released) return;
    // Must come before the flag is set, since Stop does nothing on a released instance.
    Stop();
    released = true;
}

bool EventInstance::SetParameter(const std::string& name, float value) {
    if (released) return false;
    auto it = parameters.find(name);
    if (it == parameters.end()) return false;
    it->second = std::clamp(value, 0.0f, 1.0f);
    if (voice >= 0) engine.Backend().SetGain(voice, Gain());
    return true;
}

float EventInstance::GetParameter(const std::string& name) const {
    auto it = parameters.find(name);
    return it == parameters.end() ? 0.0f : it->second;
}

float EventInstance::Gain() const {
    float gain = 1.0f;
    // Parameters at 0.5 and 0.4 give a gain of 0.2; with no parameters it stays 1.
    for (const auto& [name, value] : parameters) gain *= value;
    return gain;
}

bool EventInstance::IsPlaying() const { return !released && voice >= 0 && engine.Backend().IsPlaying(voice); }

}  // namespace engine
