#pragma once
#include <memory>

#include "engine/core/Math.h"
#include "engine/render/ReadableTexture.h"
#include "engine/render/Texture.h"

namespace engine {

// An off-screen picture a camera can draw into; cleared and read back on demand.
class RenderTarget {
public:
    RenderTarget(int w, int h);
    bool valid() const { return texture != nullptr; }
    int width() const { return texture ? texture->width() : 0; }
    int height() const { return texture ? texture->height() : 0; }
    const std::shared_ptr<Texture>& GetTexture() const { return texture; }

    // Both restore the renderer's previous target.
    void Clear(Color color = Color::Clear());
    ReadableTexture ReadPixels() const;

private:
    std::shared_ptr<Texture> texture;
};

// Makes a target current for a scope and restores the previous one.
class TargetScope {
public:
    explicit TargetScope(SDL_Texture* target);
    ~TargetScope();
    TargetScope(const TargetScope&) = delete;
    TargetScope& operator=(const TargetScope&) = delete;

private:
    SDL_Renderer* r;
    SDL_Texture* previous;
    SDL_Rect viewport;
};

}  // namespace engine
