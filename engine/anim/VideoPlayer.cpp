/*
 * Turns elapsed time into a frame number and draws that numbered picture into a render target.
 * Prepare must succeed before time moves or a picture shows, and Play calls it itself. Update
 * hands its time step to Advance, which moves currentTime, handles the end of the clip and calls
 * ShowFrame.
 */
#include "engine/anim/VideoPlayer.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/core/Time.h"

namespace engine {

void VideoPlayer::Awake() {
    if (playOnAwake) Play();
}

bool VideoPlayer::Prepare() {
    if (prepared) return true;
    const auto text = Files::ReadResource(clip + "/sequence.json");
    if (!text) {
        Log::Error("VideoPlayer: cannot read clip " + clip);
        return false;
    }
    // With exceptions off, bad JSON yields a discarded value, which is not an object and so fails
    // the check below.
    const auto j = nlohmann::json::parse(*text, nullptr, false);
    if (!j.is_object() || !j.value("fps", 0.0) || j.value("frames", 0) <= 0) {
        Log::Error("VideoPlayer: clip " + clip + " has no usable fps and frame count");
        return false;
    }
    fps = j.value("fps", 0.0);
    frameCount = j.value("frames", 0);
    width = j.value("width", 0);
    height = j.value("height", 0);
    if (!targetTexture && width > 0 && height > 0 && Platform::renderer())
        targetTexture = std::make_shared<RenderTarget>(width, height);
    prepared = true;
    return true;
}

void VideoPlayer::Play() {
    if (!Prepare()) return;
    playing = true;
    if (currentFrame < 0) ShowFrame(0);
}

void VideoPlayer::Pause() { playing = false; }

void VideoPlayer::Stop() {
    playing = false;
    currentTime = 0;
    currentFrame = -1;
}

// Before Prepare only the time is stored. At 10 fps, 1.27 s gives 12.7 and so frame 12.
void VideoPlayer::SetTime(double seconds) {
    currentTime = seconds < 0 ? 0 : seconds;
    if (prepared) ShowFrame(static_cast<int>(std::floor(currentTime * fps)));
}

void VideoPlayer::ClearTarget(Color color) {
    if (targetTexture && targetTexture->valid()) targetTexture->Clear(color);
}

void VideoPlayer::Update() { Advance(useUnscaledTime ? Time::unscaledDeltaTime : Time::deltaTime); }

void VideoPlayer::Advance(float dt) {
    if (!playing || !prepared) return;
    currentTime += dt;
    const double len = length();
    // The tiny margin ends the clip on time when the added steps fall a hair short of its length.
    // With 48 frames at 24 fps, a looping clip at 2.05 s wraps to 0.05 s and shows frame 1.
    if (currentTime + 1e-9 >= len) {
        if (isLooping) {
            currentTime = len > 0 ? std::fmod(currentTime, len) : 0;
            ShowFrame(static_cast<int>(std::floor(currentTime * fps)));
        } else {
            currentTime = len;
            ShowFrame(frameCount - 1);
            playing = false;
        }
        // Raised last, so a handler that calls Stop or SetTime acts on settled state. A step
        // spanning several loops raises it once.
        loopPointReached.Invoke(this);
        return;
    }
    ShowFrame(static_cast<int>(std::floor(currentTime * fps)));
}

void VideoPlayer::ShowFrame(int index) {
    if (index < 0) index = 0;
    if (index >= frameCount) index = frameCount - 1;
    if (index == currentFrame) return;
    // Set before the picture loads, so frame() advances without a renderer and a failed load is
    // not retried for the same frame.
    currentFrame = index;
    SDL_Renderer* r = Platform::renderer();
    if (!r || !targetTexture || !targetTexture->valid()) return;  // timing still runs headless without a renderer
    // Frames are canvas-sized: each is read when it is due and let go once drawn into the target.
    char name[24];
    std::snprintf(name, sizeof name, "/%03d.png", index);
    const std::shared_ptr<Texture> tex = Texture::Load(Files::Join(Files::ContentPath(), clip + name));
    if (!tex) return;
    TargetScope scope(targetTexture->GetTexture()->sdl());
    SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
    SDL_RenderClear(r);
    SDL_RenderCopy(r, tex->sdl(), nullptr, nullptr);
}

}  // namespace engine
