#pragma once
#include <SDL_mixer.h>

#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

// The sound device through SDL2_mixer. SDL2_mixer streams one piece of music only, so every music voice is
// a looping chunk on one of the reserved channels; one-shots take the other channels.
class SdlMixerBackend : public AudioBackend {
public:
    static constexpr int MUSIC_CHANNELS = 8;
    static constexpr int TOTAL_CHANNELS = 32;

    ~SdlMixerBackend() override;
    // False (with the reason) when no device opens.
    bool Open(std::string* error);

    int LoadClip(const std::string& path) override;
    int Play(int clip, bool loop, bool music, float gain) override;
    void Stop(int voice) override;
    void SetGain(int voice, float gain) override;
    bool IsPlaying(int voice) const override;
    const char* Name() const override { return "SDL2_mixer"; }

private:
    struct Voice {
        int channel;
        int clip;
    };
    // The channel still plays this voice's clip (a channel may have been reused since).
    const Voice* Live(int voice) const;

    bool open = false;
    std::vector<Mix_Chunk*> chunks;
    std::map<int, Voice> voices;
    std::vector<int> channelVoice = std::vector<int>(TOTAL_CHANNELS, 0);
    int nextVoice = 1;
};

}  // namespace engine
