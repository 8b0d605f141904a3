/*
 * Resolves an event name to its description, then to a clip number on the sound device, and plays
 * it as a one-shot or wraps it in an instance. The bank, the device and the clips are each set up
 * on first need, so callers need no start-up order. Clip numbers belong to the current device and
 * are cached by file.
 */
#include "engine/audio/AudioEngine.h"

#include <nlohmann/json.hpp>

#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/SdlMixerBackend.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

AudioEngine::AudioEngine() = default;
AudioEngine::~AudioEngine() = default;

AudioEngine& AudioEngine::Current() {
    if (Runtime* rt = Runtime::Instance()) return rt->Service<AudioEngine>();
    static AudioEngine outside;
    return outside;
}

// The cached numbers mean nothing to the new device, so they are dropped and files load again on
// demand. Instances made earlier keep their old clip and voice numbers, so set the backend before
// creating any.
void AudioEngine::UseBackend(std::unique_ptr<AudioBackend> b) {
    backend = std::move(b);
    clips.clear();
}

AudioBackend& AudioEngine::Backend() {
    if (!backend) {
        auto mixer = std::make_unique<SdlMixerBackend>();
        std::string error;
        if (mixer->Open(&error)) {
            backend = std::move(mixer);
        } else {
            Log::Warning("No audio device, playing silently: " + error);
            backend = std::make_unique<NullAudioBackend>();
        }
    }
    return *backend;
}

bool AudioEngine::LoadBank(const std::string& relativePath) {
    // Set before reading, so a missing bank is tried and logged once rather than on every Find. An
    // explicit call still reads again.
    bankLoaded = true;
    const auto text = Files::ReadResource(relativePath);
    if (!text) {
        Log::Error("Cannot read the sound bank " + relativePath);
        return false;
    }
    try {
        const auto doc = nlohmann::json::parse(*text);
        for (const auto& e : doc.at("events")) {
            EventDescription d;
            d.name = e.at("name").get<std::string>();
            d.file = e.at("file").get<std::string>();
            d.loop = e.value("loop", false);
            d.parameters = e.value("parameters", std::vector<std::string>{});
            // Loading merges: a later event replaces one of the same name. If a later entry
            // throws, the events stored before it stay.
            bank[d.name] = std::move(d);
        }
    } catch (const std::exception& ex) {
        Log::Error("Cannot read the sound bank " + relativePath + ": " + ex.what());
        return false;
    }
    return true;
}

static const EventDescription* EventAudioFind(const std::map<std::string, EventDescription>& bank, const std::string& name) {
    auto it = bank.find(name);
    return it == bank.end() ? nullptr : &it->second;
}

const EventDescription* AudioEngine::Find(const EventReference& event) {
    if (!bankLoaded) LoadBank();
    return EventAudioFind(bank, event.path);
}

int AudioEngine::Clip(const EventDescription& d) {
    auto it = clips.find(d.file);
    if (it != clips.end()) return it->second;
    const int clip = Backend().LoadClip(Files::Join(Files::ContentPath(), d.file));
    if (clip < 0) Log::Warning("Cannot load the sound " + d.file + " of event " + d.name);
    // A failed load is cached too, as a negative number, so the file is not tried again and the
    // warning appears once per file.
    clips[d.file] = clip;
    return clip;
}

std::shared_ptr<EventInstance> AudioEngine::CreateInstance(const EventReference& event) {
    const EventDescription* d = Find(event);
    if (!d) {
        Log::Warning("Unknown sound event: " + event.path);
        return nullptr;
    }
    const int clip = Clip(*d);
    if (clip < 0) return nullptr;
    // The instance keeps a reference to this engine, which must outlive it.
    return std::make_shared<EventInstance>(*this, *d, clip);
}

void AudioEngine::PlayOneShot(const EventReference& event, Vector3) {
    const EventDescription* d = Find(event);
    if (!d) {
        Log::Warning("Unknown sound event: " + event.path);
        return;
    }
    const int clip = Clip(*d);
    // Plays without looping even if the event is marked as a loop, because the voice number is
    // dropped and nothing could stop it later.
    if (clip >= 0) Backend().Play(clip, false, false, 1.0f);
}

}  // namespace engine
