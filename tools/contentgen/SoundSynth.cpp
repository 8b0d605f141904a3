/*
 * Builds sounds from a JSON description and stores them as 16-bit mono WAV files. Render picks a
 * recipe by kind and mixes it in doubles, where notes may overlap, then limits and converts the
 * sum once at the end. Tone does the mixing for the pitched kinds, drawing on Wave for the shape
 * and Envelope for the loudness, while noise writes its samples directly. WriteWav takes the
 * finished samples, and nothing is kept between calls.
 */
#include "tools/contentgen/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace {
constexpr double TAU = 6.283185307179586;

// Note 69 is 440 Hz and every 12 steps double it, so 81 gives 880. Fractions give pitches in
// between.
double NoteHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

// Phase counts whole cycles, not radians, and only its fraction matters. A name that matches none
// of the shapes gets a sine.
double Wave(const std::string& kind, double phase) {
    const double t = phase - std::floor(phase);
    if (kind == "square") return t < 0.5 ? 1.0 : -1.0;
    if (kind == "triangle") return 4.0 * std::abs(t - 0.5) - 1.0;
    if (kind == "saw") return 2.0 * t - 1.0;
    return std::sin(TAU * t);
}

// Short attack and release so notes never click, even where a loop wraps.
double Envelope(double t, double length) {
    // The fractions keep attack and release from overlapping in short notes: a length of 0.03 s
    // gives 0.0075 s and 0.01 s.
    const double attack = std::min(0.01, length / 4), release = std::min(0.05, length / 3);
    if (t < attack) return t / attack;
    if (t > length - release) return std::max(0.0, (length - t) / release);
    return 1.0;
}

// Adds to what is already in the buffer and only ever lengthens it, so notes can be laid over each
// other in any order.
void Tone(std::vector<double>& out, double start, double length, double fromHz, double toHz, const std::string& wave, double gain) {
    const int first = static_cast<int>(start * SoundSynth::SAMPLE_RATE);
    const int count = static_cast<int>(length * SoundSynth::SAMPLE_RATE);
    if (static_cast<int>(out.size()) < first + count) out.resize(static_cast<std::size_t>(first + count), 0.0);
    double phase = 0;
    for (int i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / SoundSynth::SAMPLE_RATE;
        const double hz = fromHz + (toHz - fromHz) * (t / length);
        // Summing the phase step by step keeps a sweep true. Multiplying the current pitch by the
        // time instead would make a sweep from 200 to 400 Hz end at 600.
        phase += hz / SoundSynth::SAMPLE_RATE;
        out[static_cast<std::size_t>(first + i)] += gain * Envelope(t, length) * Wave(wave, phase);
    }
}
}  // namespace

std::vector<int16_t> SoundSynth::Render(const nlohmann::json& d, bool loop) {
    const std::string kind = d.value("kind", "");
    const std::string wave = d.value("wave", "sine");
    std::vector<double> mix;
    if (kind == "melody") {
        // A lead over a bass an octave and a fifth below; two passes make a loop long enough not to nag.
        const double step = d.value("step", 0.25);
        // A missing required key makes at() throw the JSON library's own exception, while value()
        // falls back to its default.
        const auto notes = d.at("notes").get<std::vector<int>>();
        const int passes = loop ? 2 : 1;
        for (int pass = 0; pass < passes; ++pass)
            for (std::size_t i = 0; i < notes.size(); ++i) {
                const double at = (static_cast<double>(pass * notes.size() + i)) * step;
                Tone(mix, at, step * 0.95, NoteHz(notes[i]), NoteHz(notes[i]), wave, 0.28);
                if (i % 2 == 0) Tone(mix, at, step * 1.9, NoteHz(notes[i] - 19), NoteHz(notes[i] - 19), "triangle", 0.2);
            }
        // Sets the length to a whole number of steps, including the gap after the last note, so a
        // loop wraps on the beat: 8 notes of 0.25 s played twice give 88200 samples.
        mix.resize(static_cast<std::size_t>(static_cast<double>(passes * notes.size()) * step * SAMPLE_RATE), 0.0);
    } else if (kind == "tone") {
        const double hz = NoteHz(d.at("note").get<double>());
        Tone(mix, 0, d.value("duration", 0.1), hz, hz, wave, 0.5);
    } else if (kind == "sweep") {
        Tone(mix, 0, d.value("duration", 0.2), d.at("from").get<double>(), d.at("to").get<double>(), wave, 0.5);
    } else if (kind == "arpeggio") {
        // Each note lasts 1.6 steps, so at most two sound together and their peak of 0.8 stays
        // below the limit.
        const double step = d.value("step", 0.08);
        const auto notes = d.at("notes").get<std::vector<int>>();
        for (std::size_t i = 0; i < notes.size(); ++i)
            Tone(mix, static_cast<double>(i) * step, step * 1.6, NoteHz(notes[i]), NoteHz(notes[i]), wave, 0.4);
    } else if (kind == "noise") {
        const int count = static_cast<int>(d.value("duration", 0.1) * SAMPLE_RATE);
        uint32_t state = 0x9e3779b9u;  // fixed seed: the same bytes on every build
        for (int i = 0; i < count; ++i) {
            // This xorshift generator never leaves zero, so the seed must not be zero.
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            const double t = static_cast<double>(i) / SAMPLE_RATE;
            mix.push_back(0.35 * Envelope(t, static_cast<double>(count) / SAMPLE_RATE) * (static_cast<double>(state % 2001) / 1000.0 - 1.0));
        }
    } else {
        throw std::runtime_error("unknown sound kind \"" + kind + "\"");
    }
    std::vector<int16_t> out(mix.size());
    // The clamp must come before the cast, because converting a double beyond the 16-bit range is
    // undefined.
    for (std::size_t i = 0; i < mix.size(); ++i) out[i] = static_cast<int16_t>(std::clamp(mix[i], -1.0, 1.0) * 32000.0);
    return out;
}

bool SoundSynth::WriteWav(const std::string& path, const std::vector<int16_t>& samples) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    // Writes the low byte first whatever the machine's byte order, as WAV requires.
    auto u32 = [&](uint32_t v) {
        const unsigned char b[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8), static_cast<unsigned char>(v >> 16),
                                    static_cast<unsigned char>(v >> 24)};
        std::fwrite(b, 1, 4, f);
    };
    auto u16 = [&](uint16_t v) {
        const unsigned char b[2] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8)};
        std::fwrite(b, 1, 2, f);
    };
    const auto dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::fwrite("RIFF", 1, 4, f);
    // The size leaves out the first 8 bytes of the 44-byte header. One second of sound has 44100
    // data bytes, so 44136 goes here.
    u32(36 + dataBytes);
    std::fwrite("WAVEfmt ", 1, 8, f);
    u32(16);
    u16(1);
    u16(1);
    u32(SAMPLE_RATE);
    u32(SAMPLE_RATE * 2);
    u16(2);
    u16(16);
    std::fwrite("data", 1, 4, f);
    u32(dataBytes);
    for (int16_t s : samples) u16(static_cast<uint16_t>(s));
    return std::fclose(f) == 0;
}
