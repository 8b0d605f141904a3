#pragma once
#include <string>

namespace engine {

// What the audio engine needs from a sound device: clips loaded from files, voices that play them once or
// looping, a gain per voice. Voice ids are never reused, so a stale id is simply ignored.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // -1 when the file cannot be loaded.
    virtual int LoadClip(const std::string& path) = 0;
    // Music plays on a reserved voice so one-shots never cut it off. -1 when nothing could play.
    virtual int Play(int clip, bool loop, bool music, float gain) = 0;
    virtual void Stop(int voice) = 0;
    virtual void SetGain(int voice, float gain) = 0;
    virtual bool IsPlaying(int voice) const = 0;
    virtual const char* Name() const = 0;
};

}  // namespace engine
