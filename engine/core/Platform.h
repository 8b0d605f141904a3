#pragma once
#include <SDL.h>

#include <string>

namespace engine {

// The SDL side of the app: subsystems, the window and its renderer. Headless means the dummy video
// driver, the software renderer and dummy audio, so a run needs no display or sound card.
class Platform {
public:
    struct Config {
        bool headless = false;
        std::string title = "Zippy Twirler";
        int width = 540;   // portrait reference canvas
        int height = 960;
    };

    // False, with the reason logged, when SDL or the window cannot be set up.
    static bool Init(const Config& config);
    static void Shutdown();
    static bool initialized();
    static bool headless();

    static SDL_Window* window();
    static SDL_Renderer* renderer();
    // The drawable size in pixels.
    static void OutputSize(int* w, int* h);
};

}  // namespace engine
