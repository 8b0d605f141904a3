/*
 * Plays clips through SDL_mixer channels and hands out voice numbers in place of channel numbers.
 * Channels are reused, so channelVoice records which voice last took each one, and Live checks it
 * before a voice is touched. Open must succeed before clips are loaded or played.
 */
#include "engine/audio/SdlMixerBackend.h"

#include <SDL.h>

#include <algorithm>

namespace engine {

SdlMixerBackend::~SdlMixerBackend() {
    if (!open) return;
    // Channels halt before their chunks are freed, and chunks are freed before the device closes.
    Mix_HaltChannel(-1);
    for (Mix_Chunk* c : chunks) Mix_FreeChunk(c);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlMixerBackend::Open(std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        // The message is copied before the shutdown below can change it.
        if (error) *error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(TOTAL_CHANNELS);
    // Reserves the lowest channels, so the mixer's own choice of a free channel skips them.
    Mix_ReserveChannels(MUSIC_CHANNELS);
    open = true;
    return true;
}

int SdlMixerBackend::LoadClip(const std::string& path) {
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) return -1;
    chunks.push_back(chunk);
    return static_cast<int>(chunks.size()) - 1;
}

int SdlMixerBackend::Play(int clip, bool loop, bool music, float gain) {
    if (clip < 0 || clip >= static_cast<int>(chunks.size())) return -1;
    int channel = -1;
    if (music) {
        for (int c = 0; c < MUSIC_CHANNELS && channel < 0; ++c)
            if (!Mix_Playing(c)) channel = c;
        // With every music channel busy the request fails rather than take a one-shot's channel.
        // For one-shots, channel stays -1 and the mixer picks a free one.
        if (channel < 0) return -1;
    }
    channel = Mix_PlayChannel(channel, chunks[static_cast<std::size_t>(clip)], loop ? -1 : 0);
    if (channel < 0) return -1;
    // Volume belongs to the channel and outlasts a sound, so it is set on every play. A gain of
    // 0.5 gives 64 of 128.
    Mix_Volume(channel, static_cast<int>(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    const int id = nextVoice++;
    voices[id] = {channel, clip};
    channelVoice[static_cast<std::size_t>(channel)] = id;
    return id;
}

const SdlMixerBackend::Voice* SdlMixerBackend::Live(int voice) const {
    auto it = voices.find(voice);
    if (it == voices.end()) return nullptr;
    const int channel = it->second.channel;
    // If voice 3 ended and voice 9 now uses its channel, the entry reads 9, so a late Stop(3)
    // leaves voice 9 playing.
    if (channelVoice[static_cast<std::size_t>(channel)] != voice || !Mix_Playing(channel)) return nullptr;
    return &it->second;
}

void SdlMixerBackend::Stop(int voice) {
    if (const Voice* v = Live(voice)) Mix_HaltChannel(v->channel);
    voices.erase(voice);
}

void SdlMixerBackend::SetGain(int voice, float gain) {
    if (const Voice* v = Live(voice)) Mix_Volume(v->channel, static_cast<int>(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

bool SdlMixerBackend::IsPlaying(int voice) const { return Live(voice) != nullptr; }

}  // namespace engine
