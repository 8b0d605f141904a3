#pragma once
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Texture;

// Pixels on the CPU side (RGBA, 8 bits a channel, top row first): what a render target or the screen
// reads back into, what screenshots and share images are made of, and what PNG files hold.
class ReadableTexture {
public:
    ReadableTexture() = default;
    ReadableTexture(int w, int h, Color fill = Color::Clear());

    int width() const { return w; }
    int height() const { return h; }
    bool empty() const { return w == 0 || h == 0; }
    std::vector<uint8_t>& data() { return pixels; }
    const std::vector<uint8_t>& data() const { return pixels; }
    // x from the left, y from the top.
    SDL_Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, SDL_Color c);

    // A new copy scaled with bilinear filtering.
    ReadableTexture Resized(int newWidth, int newHeight) const;
    std::shared_ptr<Texture> ToTexture() const;

    // PNG encoding; failures are logged and reported as false / empty.
    bool SavePNG(const std::string& path) const;
    std::vector<uint8_t> EncodeToPNG() const;
    static std::optional<ReadableTexture> LoadPNG(const std::string& path);
    static std::optional<ReadableTexture> DecodePNG(const std::vector<uint8_t>& bytes);
    static ReadableTexture FromSurface(SDL_Surface* surface);

    // Reads the renderer's current target (the screen or a target texture); `area` null means all of it.
    static ReadableTexture ReadRenderer(SDL_Renderer* renderer, const SDL_Rect* area = nullptr);

    // The pixels as a surface that shares this memory; valid while this object lives and is unchanged.
    SDL_Surface* WrapSurface() const;

private:
    int w = 0, h = 0;
    std::vector<uint8_t> pixels;
};

}  // namespace engine
