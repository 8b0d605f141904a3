/*
 * Wraps SDL textures, made at once from a surface or as a render target, or put off until first
 * use. A deferred texture knows its size from the PNG header and keeps a decoder; sdl() runs it
 * when a handle is first needed and again when the renderer has changed. Adopt takes in each new
 * handle and adds its size to a shared byte count, which the destructor and sdl() reduce when a
 * handle goes.
 */
#include "engine/render/Texture.h"

#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/core/Platform.h"

namespace engine {

namespace {
std::size_t residentBytes = 0;

// Counts four bytes a pixel whatever the real format: 256 x 256 gives 262144.
std::size_t PixelBytes(int w, int h) { return static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4; }
}  // namespace

Texture::Texture(SDL_Texture* handle, int width, int height, bool isTarget) : owner(Platform::renderer()), w(width), h(height), target(isTarget) {
    if (handle) Adopt(handle);
}

Texture::Texture(int width, int height, Decoder decode) : w(width), h(height), decoder(std::move(decode)) {}

Texture::~Texture() {
    if (!tex) return;
    residentBytes -= PixelBytes(w, h);
    // The renderer may already be gone at shut-down; it freed its textures then.
    if (owner && owner == Platform::renderer()) SDL_DestroyTexture(tex);
}

// Needs w and h set already, since the same product is subtracted later and the count must come
// back to where it was.
void Texture::Adopt(SDL_Texture* handle) const {
    tex = handle;
    owner = Platform::renderer();
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    residentBytes += PixelBytes(w, h);
}

SDL_Texture* Texture::sdl() const {
    // Without a decoder the handle cannot be made again, so it is returned as it is; after a
    // failed decode it is null.
    if (!decoder || failed) return tex;
    SDL_Renderer* r = Platform::renderer();
    if (tex && owner == r) return tex;
    if (tex) {
        // Made for a renderer that has gone (a second run in the process): it went with it.
        residentBytes -= PixelBytes(w, h);
        tex = nullptr;
    }
    // Having no renderer is not marked as a failure, so a later call can still decode.
    if (!r) return nullptr;
    SDL_Surface* surface = decoder();
    SDL_Texture* t = surface ? SDL_CreateTextureFromSurface(r, surface) : nullptr;
    // Has to happen before the surface is freed, as the texture's pixels are not read back.
    if (t) opaqueTexels = SurfaceOpaque(surface);
    if (surface) SDL_FreeSurface(surface);
    if (!t) {
        // Remembered for good, so a broken image costs one attempt and one warning, not one per
        // frame.
        failed = true;
        Log::Warning("Could not decode the image " + name + ": " + SDL_GetError());
        return nullptr;
    }
    Adopt(t);
    return tex;
}

std::size_t Texture::ResidentBytes() { return residentBytes; }

std::shared_ptr<Texture> Texture::FromSurface(SDL_Surface* surface) {
    SDL_Renderer* r = Platform::renderer();
    if (!r || !surface) return nullptr;
    SDL_Texture* t = SDL_CreateTextureFromSurface(r, surface);
    if (!t) {
        Log::Error(std::string("Could not create a texture: ") + SDL_GetError());
        return nullptr;
    }
    auto texture = std::make_shared<Texture>(t, surface->w, surface->h);
    texture->opaqueTexels = SurfaceOpaque(surface);
    return texture;
}

// True only when no pixel can be see-through; formats it does not examine count as not opaque,
// which costs speed but never a wrong picture.
bool Texture::SurfaceOpaque(SDL_Surface* surface) {
    if (!surface || !surface->format || SDL_HasColorKey(surface)) return false;
    const SDL_PixelFormat* f = surface->format;
    if (!f->Amask) return f->BytesPerPixel > 1;  // a palette may carry alpha of its own
    // The loop below reads each pixel as a Uint32, so other sizes are turned away.
    if (f->BytesPerPixel != 4) return false;
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
    bool opaque = true;
    for (int y = 0; y < surface->h && opaque; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch);
        for (int x = 0; x < surface->w; ++x)
            if ((row[x] & f->Amask) != f->Amask) {
                opaque = false;
                break;
            }
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    return opaque;
}

std::shared_ptr<Texture> Texture::Load(const std::string& path) {
    SDL_Surface* s = IMG_Load(path.c_str());
    if (!s) {
        Log::Warning("Could not read the image " + path + ": " + IMG_GetError());
        return nullptr;
    }
    auto t = FromSurface(s);
    SDL_FreeSurface(s);
    if (t) t->name = path;
    return t;
}

std::shared_ptr<Texture> Texture::CreateTarget(int width, int height) {
    SDL_Renderer* r = Platform::renderer();
    if (!r || width <= 0 || height <= 0) return nullptr;
    SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!t) {
        Log::Error(std::string("Could not create a render target: ") + SDL_GetError());
        return nullptr;
    }
    return std::make_shared<Texture>(t, width, height, true);
}

// Reads the size from the first 24 bytes: 8 of signature, 4 of chunk length, 4 of chunk name, then
// width and height. The outputs are written only on success.
bool Texture::PngSize(const void* bytes, std::size_t size, int* width, int* height) {
    static constexpr unsigned char SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    const auto* b = static_cast<const unsigned char*>(bytes);
    if (!b || size < 24 || !std::equal(SIGNATURE, SIGNATURE + 8, b) || !std::equal(b + 12, b + 16, "IHDR")) return false;
    // PNG stores numbers with the high byte first, so 00 00 01 00 reads as 256.
    auto be32 = [](const unsigned char* p) { return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]}; };
    const uint32_t pw = be32(b + 16), ph = be32(b + 20);
    // The format caps both at 2^31 - 1; a renderer takes far less, so anything past 1 << 16 is damage.
    if (pw == 0 || ph == 0 || pw > (1u << 16) || ph > (1u << 16)) return false;
    *width = static_cast<int>(pw);
    *height = static_cast<int>(ph);
    return true;
}

std::shared_ptr<Texture> Texture::Deferred(const std::string& path) {
    std::array<char, 24> header{};
    std::ifstream in(path, std::ios::binary);
    in.read(header.data(), header.size());
    int width = 0, height = 0;
    // gcount is 0 for a file that did not open and under 24 for a short one, so PngSize refuses
    // both.
    if (!PngSize(header.data(), static_cast<std::size_t>(in.gcount()), &width, &height)) {
        Log::Warning("Could not read the image " + path + ": " + (in.is_open() ? "not a PNG file" : "cannot be opened"));
        return nullptr;
    }
    // Only the path is kept, so the file must still be there when sdl() first decodes it.
    auto t = std::make_shared<Texture>(width, height, [path] { return IMG_Load(path.c_str()); });
    t->name = path;
    return t;
}

std::shared_ptr<Texture> Texture::Deferred(std::shared_ptr<const std::string> pngBytes, const std::string& name) {
    int width = 0, height = 0;
    if (!pngBytes || !PngSize(pngBytes->data(), pngBytes->size(), &width, &height)) {
        Log::Warning("Could not read the image " + name + ": not a PNG file");
        return nullptr;
    }
    // The decoder shares ownership of the bytes, which keeps them alive for a second decode under
    // a new renderer.
    auto t = std::make_shared<Texture>(width, height, [bytes = std::move(pngBytes)]() -> SDL_Surface* {
        SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
        return rw ? IMG_Load_RW(rw, 1) : nullptr;
    });
    t->name = name;
    return t;
}

}  // namespace engine
