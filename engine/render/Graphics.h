#pragma once
#include <SDL.h>

#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/ReadableTexture.h"

namespace engine {

// The draw and present steps of the frame: the letterbox, every camera by depth, then the passes
// other modules add (the UI canvases), then screenshots, then present.
class Graphics {
public:
    static void EnsureBound();
    // Adds or replaces a named pass; lower orders draw first.
    static void SetPass(const std::string& name, int order, std::function<void(SDL_Renderer*)> pass);
    static void RemovePass(const std::string& name);

    // What the bars around the reference canvas show.
    static inline Color letterboxColor = Color::Black();
    // Off in benchmarks that measure drawing without presenting.
    static inline bool present = true;

    static void RenderFrame();
    static void PresentFrame();
    static int framesRendered();
};

// Frame captures: read at the end of the frame, after everything drew and before present.
class Screenshot {
public:
    using Callback = std::function<void(const ReadableTexture&)>;
    // The reference-canvas area of the screen, at the end of this frame.
    static void Capture(Callback done);
    static void CaptureToFile(const std::string& path, std::function<void(bool)> done = nullptr);
    // What the screen holds now (for end-of-frame routines).
    static ReadableTexture CaptureNow();
    static void RunPending();
};

}  // namespace engine
