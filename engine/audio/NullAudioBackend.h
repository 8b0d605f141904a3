#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

// A silent device that records every call, for tests and for machines where no device opens.
class NullAudioBackend : public AudioBackend {
public:
    struct Call {
        std::string op;  // "load", "play", "stop", "gain"
        std::string clip;
        int voice = -1;
        float gain = 0;
        bool loop = false;
    };
    struct Voice {
        std::string clip;
        bool loop = false;
        bool music = false;
        float gain = 1;
        bool playing = true;
    };

    int LoadClip(const std::string& path) override;
    int Play(int clip, bool loop, bool music, float gain) override;
    void Stop(int voice) override;
    void SetGain(int voice, float gain) override;
    bool IsPlaying(int voice) const override;
    const char* Name() const override { return "null"; }

    // A one-shot ends on its own on a real device; tests end them with this.
    void FinishOneShots();
    // Voices still playing, in start order.
    std::vector<Voice> PlayingVoices() const;
    const Voice* FindVoice(int voice) const;

    std::vector<Call> calls;
    // Paths that LoadClip refuses, to test a missing file.
    std::vector<std::string> missingFiles;

private:
    std::vector<std::string> clips;
    std::map<int, Voice> voices;
    int nextVoice = 1;
};

}  // namespace engine
