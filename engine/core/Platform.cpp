/*
 * Brings up SDL, then the window, then the renderer, and tears them down in reverse. One
 * function-local state holds the pointers and is marked initialized only after every step has
 * worked. A failed step undoes the earlier ones, so Init can be tried again.
 */
#include "engine/core/Platform.h"

#include "engine/core/Log.h"

namespace engine {
namespace {
struct State {
    bool initialized = false;
    bool headless = false;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
};
State& S() {
    static State s;
    return s;
}
}  // namespace

bool Platform::Init(const Config& config) {
    auto& s = S();
    // While running, a second call keeps the existing setup and ignores the new config.
    if (s.initialized) return true;
    s.headless = config.headless;
    // These hints come before SDL_Init and renderer creation because SDL reads them when it picks
    // its drivers.
    if (config.headless) {
        // Overrides what the environment says: a headless run must never need a display.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
        SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_OVERRIDE);
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        Log::Error(std::string("SDL could not start: ") + SDL_GetError());
        return false;
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (config.headless) flags = SDL_WINDOW_HIDDEN;
    s.window = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, config.width,
                                config.height, flags);
    if (!s.window) {
        Log::Error(std::string("The window could not be created: ") + SDL_GetError());
        SDL_Quit();
        return false;
    }
    // The conditional binds more loosely than |, so acceleration and vsync are chosen together; a
    // headless run gets neither.
    const Uint32 rendererFlags = config.headless ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC;
    s.renderer = SDL_CreateRenderer(s.window, -1, rendererFlags | SDL_RENDERER_TARGETTEXTURE);
    // Where no accelerated renderer is available, software drawing still gives render targets,
    // though without the vsync request.
    if (!s.renderer) s.renderer = SDL_CreateRenderer(s.window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    if (!s.renderer) {
        Log::Error(std::string("The renderer could not be created: ") + SDL_GetError());
        SDL_DestroyWindow(s.window);
        s.window = nullptr;
        SDL_Quit();
        return false;
    }
    SDL_SetRenderDrawBlendMode(s.renderer, SDL_BLENDMODE_BLEND);
    s.initialized = true;
    return true;
}

void Platform::Shutdown() {
    auto& s = S();
    if (!s.initialized) return;
    // The renderer draws into the window, so it goes first.
    if (s.renderer) SDL_DestroyRenderer(s.renderer);
    if (s.window) SDL_DestroyWindow(s.window);
    s = State{};
    SDL_Quit();
}

bool Platform::initialized() { return S().initialized; }
bool Platform::headless() { return S().headless; }
SDL_Window* Platform::window() { return S().window; }
SDL_Renderer* Platform::renderer() { return S().renderer; }

void Platform::OutputSize(int* w, int* h) {
    // Without a renderer, or when the query fails, the default canvas size is reported, so both
    // outputs are set.
    if (S().renderer && SDL_GetRendererOutputSize(S().renderer, w, h) == 0) return;
    *w = 540;
    *h = 960;
}

}  // namespace engine
