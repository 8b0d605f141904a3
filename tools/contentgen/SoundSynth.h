#pragma once
#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <vector>

// Turns a small sound description (a melody, a tone, a sweep, an arpeggio or a noise burst) into a WAV clip.
class SoundSynth {
public:
    static constexpr int SAMPLE_RATE = 22050;

    // Throws std::runtime_error on an unknown kind, naming it.
    static std::vector<int16_t> Render(const nlohmann::json& description, bool loop);
    static bool WriteWav(const std::string& path, const std::vector<int16_t>& samples);
};
