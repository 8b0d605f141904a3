#pragma once
#include <SDL.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace engine {

// A picture on the renderer. Shared by the sprites cut from it; freed with the last of them.
// A deferred texture knows its size from the start but makes its pixels on its first draw, so art
// that is never shown costs no memory.
class Texture {
public:
    // Makes a deferred texture's pixels: a new surface, freed once uploaded; null when it cannot.
    using Decoder = std::function<SDL_Surface*()>;

    Texture(SDL_Texture* handle, int w, int h, bool isTarget = false);
    Texture(int w, int h, Decoder decoder);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Decodes a deferred texture the first time; null when there is no renderer or it cannot be decoded.
    SDL_Texture* sdl() const;
    int width() const { return w; }
    int height() const { return h; }
    bool renderTarget() const { return target; }
    // Whether the pixels are on the renderer now.
    bool decoded() const { return tex != nullptr; }
    // Whether every texel is known to be fully opaque: found when the pixels are made from a surface,
    // false until then and for render targets.
    bool opaque() const { return opaqueTexels; }
    std::string name;

    // Null (with the reason logged) when there is no renderer or the file cannot be read.
    static std::shared_ptr<Texture> FromSurface(SDL_Surface* surface);
    static std::shared_ptr<Texture> Load(const std::string& path);
    static std::shared_ptr<Texture> CreateTarget(int w, int h);
    // A PNG file or its bytes, decoded on the first draw; its size comes from the header. Null (logged)
    // when the header cannot be read.
    static std::shared_ptr<Texture> Deferred(const std::string& path);
    static std::shared_ptr<Texture> Deferred(std::shared_ptr<const std::string> pngBytes, const std::string& name);
    // Whether a surface has no texel that lets what is under it show: no alpha channel or every alpha at
    // full, and no colour key.
    static bool SurfaceOpaque(SDL_Surface* surface);
    // The width and height a PNG header gives; false when the bytes do not start as a PNG.
    static bool PngSize(const void* bytes, std::size_t size, int* width, int* height);

    // The bytes of pixels every texture holds on the renderer now (4 a pixel), for the memory checks.
    static std::size_t ResidentBytes();

private:
    void Adopt(SDL_Texture* handle) const;

    mutable SDL_Texture* tex = nullptr;
    mutable SDL_Renderer* owner = nullptr;
    int w, h;
    bool target = false;
    Decoder decoder;
    mutable bool failed = false;
    mutable bool opaqueTexels = false;
};

}  // namespace engine
