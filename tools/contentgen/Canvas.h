#pragma once
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <string>
#include <vector>

// An RGBA colour with float channels in 0..1, as the generator mixes them.
struct Rgba {
    float r = 0, g = 0, b = 0, a = 1;
    static Rgba Hex(const std::string& hex);
    static Rgba Hsv(float hue, float saturation, float value, float alpha = 1);
    Rgba Mix(const Rgba& other, float t) const;
    Rgba Scaled(float factor) const;
    Rgba WithAlpha(float alpha) const { return {r, g, b, alpha}; }
};

// A software drawing surface: the few shapes, gradients and text the generated art is made of.
class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    int Width() const { return surface->w; }
    int Height() const { return surface->h; }
    SDL_Surface* Surface() const { return surface; }

    void Clear(Rgba colour = {0, 0, 0, 0});
    // Alpha-blends one pixel; coordinates outside are ignored.
    void Blend(int x, int y, const Rgba& colour);
    void VerticalGradient(int x, int y, int w, int h, const Rgba& top, const Rgba& bottom);
    void RadialGradient(float cx, float cy, float radius, const Rgba& inner, const Rgba& outer);
    void FillRect(int x, int y, int w, int h, const Rgba& colour);
    void FillRoundedRect(int x, int y, int w, int h, int radius, const Rgba& colour);
    void StrokeRoundedRect(int x, int y, int w, int h, int radius, int thickness, const Rgba& colour);
    void FillEllipse(float cx, float cy, float rx, float ry, const Rgba& colour);
    void StrokeEllipse(float cx, float cy, float rx, float ry, float thickness, const Rgba& colour);
    // A convex or concave polygon, even-odd filled.
    void FillPolygon(const float* xy, int points, const Rgba& colour);
    void FillStar(float cx, float cy, float outer, float inner, const Rgba& colour);
    void Line(float x0, float y0, float x1, float y1, float thickness, const Rgba& colour);
    // Text centred on (cx, cy), shrunk to fit maxWidth; a dark outline keeps it readable on any background.
    void Text(TTF_Font* font, const std::string& text, float cx, float cy, int maxWidth, const Rgba& colour, bool outline = true);
    // Copies another canvas scaled into the rectangle, alpha-blended.
    void Draw(const Canvas& source, int x, int y, int w, int h);

    bool SavePng(const std::string& path) const;

    // Every text drawn into the picture with the pixel size it was drawn at (the font's size, times
    // the shrink to fit), so a check can tell how large it reads wherever the picture is shown.
    struct DrawnText {
        std::string text;
        float size = 0;
    };
    const std::vector<DrawnText>& Texts() const { return texts; }
    // Text's size is the size its font was opened at; fonts are named here when opened.
    static void RegisterFont(TTF_Font* font, int size);

    // FNV-1a: a stable hash of a name, so colours and shapes follow names and not the build.
    static uint32_t NameHash(const std::string& s) {
        uint32_t h = 2166136261u;
        for (unsigned char c : s) h = (h ^ c) * 16777619u;
        return h;
    }

private:
    SDL_Surface* surface;
    std::vector<DrawnText> texts;
};
