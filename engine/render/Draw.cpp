/*
 * Turns colours and shapes into SDL geometry calls, and maps between the reference canvas and
 * output pixels. FilledQuad goes through TexturedQuad with no texture. The canvas conversions all
 * start from Viewport, which fits the canvas into the output and centres it.
 */
#include "engine/render/Draw.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Platform.h"

namespace engine {

SDL_Color Draw::ToSdl(Color c) {
    // Out-of-range channels are clamped before rounding, so the cast cannot wrap; 0.5 becomes 128.
    auto b = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

void Draw::TexturedQuad(SDL_Renderer* r, SDL_Texture* texture, const SDL_FPoint corners[4], const SDL_FPoint uv[4],
                        SDL_Color color) {
    if (!r || color.a == 0) return;
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = {corners[i], color, uv ? uv[i] : SDL_FPoint{0, 0}};
    // Two triangles sharing the diagonal from corner 0 to corner 2.
    static const int INDICES[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(r, texture, v, 4, INDICES, 6);
}

void Draw::FilledQuad(SDL_Renderer* r, const SDL_FPoint corners[4], SDL_Color color) {
    TexturedQuad(r, nullptr, corners, nullptr, color);
}

void Draw::TexturedPolygon(SDL_Renderer* r, SDL_Texture* texture, const SDL_FPoint* points, const SDL_FPoint* uv, int count,
                           SDL_Color color) {
    if (!r || color.a == 0 || count < 3) return;
    std::vector<SDL_Vertex> v(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) v[static_cast<size_t>(i)] = {points[i], color, uv ? uv[i] : SDL_FPoint{0, 0}};
    std::vector<int> indices;
    // Five points give (0 1 2), (0 2 3) and (0 3 4): two triangles fewer than points.
    for (int i = 1; i + 1 < count; ++i) indices.insert(indices.end(), {0, i, i + 1});
    SDL_RenderGeometry(r, texture, v.data(), count, indices.data(), static_cast<int>(indices.size()));
}

// The smaller ratio wins, so the whole canvas fits. At 1920x1080 with the default canvas the scale
// is 1.125, the size 608x1080 and the left edge 656.
SDL_Rect ReferenceCanvas::Viewport(int outputWidth, int outputHeight) {
    const float s = std::min(static_cast<float>(outputWidth) / width, static_cast<float>(outputHeight) / height);
    const int w = static_cast<int>(std::lround(width * s));
    const int h = static_cast<int>(std::lround(height * s));
    return {(outputWidth - w) / 2, (outputHeight - h) / 2, w, h};
}

SDL_Rect ReferenceCanvas::Viewport() {
    int w = 0, h = 0;
    Platform::OutputSize(&w, &h);
    return Viewport(w, h);
}

float ReferenceCanvas::Scale() {
    const SDL_Rect v = Viewport();
    // Taken from the rounded height, so it matches the rectangle really used.
    return static_cast<float>(v.h) / height;
}

// Flips y: in a 1080x1920 output with the default canvas, (100, 60) lands at (200, 1800).
SDL_FPoint ReferenceCanvas::CanvasToScreen(Vector2 canvas) {
    const SDL_Rect v = Viewport();
    const float s = static_cast<float>(v.h) / height;
    return {static_cast<float>(v.x) + canvas.x * s, static_cast<float>(v.y) + (height - canvas.y) * s};
}

// Undoes CanvasToScreen; points on the bars give coordinates outside the canvas.
Vector2 ReferenceCanvas::ScreenToCanvas(float px, float py) {
    const SDL_Rect v = Viewport();
    const float s = static_cast<float>(v.h) / height;
    return {(px - static_cast<float>(v.x)) / s, height - (py - static_cast<float>(v.y)) / s};
}

}  // namespace engine
