#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Texture.h"

namespace engine {

// Plays a frame sequence (a folder of numbered PNGs with a "sequence.json" of fps and frame count)
// into a render target, as a cut-scene video would play into a texture.
class VideoPlayer : public Component {
public:
    // Content-relative folder of the clip, e.g. "video/warp/cutscene-5".
    std::string clip;
    std::shared_ptr<RenderTarget> targetTexture;
    bool isLooping = false;
    bool playOnAwake = false;
    bool useUnscaledTime = false;

    // Reads the clip's description; false (logged) when it is missing or malformed.
    bool Prepare();
    void Play();
    void Pause();
    // Ends playback and rewinds to the start.
    void Stop();
    void SetTime(double seconds);
    double time() const { return currentTime; }
    double length() const { return fps > 0 ? frameCount / fps : 0; }
    int frame() const { return currentFrame; }
    int frameCountInClip() const { return frameCount; }
    bool isPlaying() const { return playing; }
    bool isPrepared() const { return prepared; }
    // Clears the target to a colour; the renderer's previous target is restored.
    void ClearTarget(Color color = Color::Clear());
    void Advance(float dt);

    // Raised once each time the clip reaches its end.
    Event<VideoPlayer*> loopPointReached;

    void Awake() override;
    void Update() override;

private:
    void ShowFrame(int index);
    bool prepared = false;
    bool playing = false;
    double fps = 0;
    int frameCount = 0;
    int width = 0, height = 0;
    double currentTime = 0;
    int currentFrame = -1;
};

}  // namespace engine
