#pragma once
#include <map>
#include <string>

#include "engine/audio/EventDescription.h"

namespace engine {

class AudioEngine;

// One playing (or ready) copy of an event. Its gain is the product of its parameters (0 silent, 1 full;
// each starts at 1). Once released it ignores every call, so releasing twice is harmless.
class EventInstance {
public:
    EventInstance(AudioEngine& engine, EventDescription description, int clip);
    ~EventInstance();
    EventInstance(const EventInstance&) = delete;
    EventInstance& operator=(const EventInstance&) = delete;

    void Start();
    void Stop();
    // Stops it and frees it for good.
    void Release();
    // False for a name the event does not have, or after release.
    bool SetParameter(const std::string& name, float value);
    float GetParameter(const std::string& name) const;
    float Gain() const;
    bool IsPlaying() const;
    bool IsReleased() const { return released; }
    const EventDescription& Description() const { return description; }

private:
    AudioEngine& engine;
    EventDescription description;
    int clip;
    int voice = -1;
    bool released = false;
    std::map<std::string, float> parameters;
};

}  // namespace engine
