#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/EventDescription.h"
#include "engine/audio/EventInstance.h"
#include "engine/audio/EventReference.h"
#include "engine/core/Math.h"

namespace engine {

// Event-based audio: a bank of event descriptions read from the content folder, instances of them, and
// one-shots, over a sound device. The device is SDL2_mixer unless a backend is set; when no device opens
// the engine carries on silently with the null backend.
class AudioEngine {
public:
    static constexpr const char* DEFAULT_BANK = "audio/events.json";

    AudioEngine();
    ~AudioEngine();

    // The running runtime's engine (one per runtime), or a process-wide one outside a runtime.
    static AudioEngine& Current();

    void UseBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& Backend();

    // Reads the bank (relative to the content folder); false with a logged reason when it cannot.
    bool LoadBank(const std::string& relativePath = DEFAULT_BANK);
    const EventDescription* Find(const EventReference& event);
    // Null (with a warning) for an event the bank lacks or whose clip does not load.
    std::shared_ptr<EventInstance> CreateInstance(const EventReference& event);
    // Plays the event once; nothing keeps track of it. The position is accepted for 2D games and unused.
    void PlayOneShot(const EventReference& event, Vector3 position = {});

private:
    int Clip(const EventDescription& description);

    std::unique_ptr<AudioBackend> backend;
    std::map<std::string, EventDescription> bank;
    std::map<std::string, int> clips;
    bool bankLoaded = false;
};

}  // namespace engine
