/*
 * Imitates a sound device in memory: loading hands out list positions as clip numbers, playing
 * creates a voice record, and accepted operations go into a shared call log. Voices stay in the
 * map after they end, so their last state can still be looked up.
 */
#include "engine/audio/NullAudioBackend.h"

#include <algorithm>

namespace engine {

int NullAudioBackend::LoadClip(const std::string& path) {
    // Logged before the check, so refused loads show up in the log too.
    calls.push_back({"load", path});
    if (std::find(missingFiles.begin(), missingFiles.end(), path) != missingFiles.end()) return -1;
    clips.push_back(path);
    return static_cast<int>(clips.size()) - 1;
}

int NullAudioBackend::Play(int clip, bool loop, bool music, float gain) {
    // An unknown clip uses up no voice number and leaves no log entry.
    if (clip < 0 || clip >= static_cast<int>(clips.size())) return -1;
    const int id = nextVoice++;
    voices[id] = Voice{clips[static_cast<std::size_t>(clip)], loop, music, gain, true};
    calls.push_back({"play", clips[static_cast<std::size_t>(clip)], id, gain, loop});
    return id;
}

void NullAudioBackend::Stop(int voice) {
    auto it = voices.find(voice);
    // Stopping an ended or unknown voice is not logged, so each voice has at most one stop entry.
    if (it == voices.end() || !it->second.playing) return;
    it->second.playing = false;
    calls.push_back({"stop", it->second.clip, voice});
}

void NullAudioBackend::SetGain(int voice, float gain) {
    auto it = voices.find(voice);
    if (it == voices.end() || !it->second.playing) return;
    it->second.gain = gain;
    calls.push_back({"gain", it->second.clip, voice, gain});
}

bool NullAudioBackend::IsPlaying(int voice) const {
    auto it = voices.find(voice);
    return it != voices.end() && it->second.playing;
}

// Leaves no stop entries, as nobody asked for these voices to end.
void NullAudioBackend::FinishOneShots() {
    for (auto& [id, v] : voices)
        if (!v.loop) v.playing = false;
}

std::vector<NullAudioBackend::Voice> NullAudioBackend::PlayingVoices() const {
    std::vector<Voice> out;
    // Voice numbers only rise and the map is sorted by them, which gives the start order.
    for (const auto& [id, v] : voices)
        if (v.playing) out.push_back(v);
    return out;
}

const NullAudioBackend::Voice* NullAudioBackend::FindVoice(int voice) const {
    auto it = voices.find(voice);
    return it == voices.end() ? nullptr : &it->second;
}

}  // namespace engine
