#pragma once
#include <SDL.h>

#include "engine/core/Math.h"

namespace engine {

// Quads on the renderer in pixels; corners go top left, top right, bottom right, bottom left.
class Draw {
public:
    static void TexturedQuad(SDL_Renderer* r, SDL_Texture* texture, const SDL_FPoint corners[4], const SDL_FPoint uv[4],
                             SDL_Color color);
    static void FilledQuad(SDL_Renderer* r, const SDL_FPoint corners[4], SDL_Color color);
    // A convex polygon drawn as a fan from its first point (uv may be null for a flat colour).
    static void TexturedPolygon(SDL_Renderer* r, SDL_Texture* texture, const SDL_FPoint* points, const SDL_FPoint* uv, int count,
                                SDL_Color color);
    static SDL_Color ToSdl(Color c);
};

// The portrait reference canvas the UI is laid out on, scaled to the window and letterboxed.
class ReferenceCanvas {
public:
    static inline float width = 540;
    static inline float height = 960;
    // The letterboxed area of an output of the given size, in pixels.
    static SDL_Rect Viewport(int outputWidth, int outputHeight);
    static SDL_Rect Viewport();  // of the current renderer output
    // Pixels per canvas unit.
    static float Scale();
    // Canvas units have the origin at the bottom left, y up; screen pixels start at the top left.
    static SDL_FPoint CanvasToScreen(Vector2 canvas);
    static Vector2 ScreenToCanvas(float px, float py);
};

}  // namespace engine
