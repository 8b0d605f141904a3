/*
 * Keeps an image as a plain byte array and moves it between surfaces, PNG data, textures and the
 * renderer. Everything going out passes through WrapSurface, which lends the array to SDL without
 * copying, and everything decoded comes in through FromSurface, which copies. Both rely on the
 * array holding exactly w * h * 4 bytes with no padding between rows, so code that changes it
 * through data() must keep that size. Failures show up as an empty image, a null, a false or an
 * empty optional.
 */
#include "engine/render/ReadableTexture.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }
}  // namespace

// Negative sizes become 0, which gives an empty image. The cast to size_t comes before the
// multiplication so that large sizes are not computed in int.
ReadableTexture::ReadableTexture(int width, int height, Color fill) : w(std::max(0, width)), h(std::max(0, height)) {
    pixels.resize(static_cast<size_t>(w) * h * 4);
    const uint8_t c[4] = {ToByte(fill.r), ToByte(fill.g), ToByte(fill.b), ToByte(fill.a)};
    for (size_t i = 0; i < pixels.size(); i += 4) std::copy(c, c + 4, pixels.begin() + static_cast<long>(i));
}

// Outside the image this reads as transparent black. Inside, a pixel starts at (y * w + x) * 4: in
// an image 10 wide, (3, 2) is at byte 92.
SDL_Color ReadableTexture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= w || y >= h) return {0, 0, 0, 0};
    const uint8_t* p = &pixels[(static_cast<size_t>(y) * w + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

// Writes outside the image are ignored, so callers may draw over the edges. The colour replaces
// the old one, alpha included, without blending.
void ReadableTexture::SetPixel(int x, int y, SDL_Color c) {
    if (x < 0 || y < 0 || x >= w || y >= h) return;
    uint8_t* p = &pixels[(static_cast<size_t>(y) * w + x) * 4];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
}

ReadableTexture ReadableTexture::Resized(int newWidth, int newHeight) const {
    ReadableTexture out(newWidth, newHeight);
    if (empty() || out.empty()) return out;
    for (int y = 0; y < out.h; ++y)
        for (int x = 0; x < out.w; ++x) {
            // Maps pixel centres to pixel centres, hence the half added and taken away. Going from
            // 4 wide to 2, x = 0 gives 0.5, an even mix of texels 0 and 1, and x = 1 gives 2.5, a
            // mix of 2 and 3.
            const float sx = (static_cast<float>(x) + 0.5f) * static_cast<float>(w) / static_cast<float>(out.w) - 0.5f;
            const float sy = (static_cast<float>(y) + 0.5f) * static_cast<float>(h) / static_cast<float>(out.h) - 0.5f;
            // Enlarging puts the outer samples beyond the edge: from 2 wide to 4, x = 0 gives
            // -0.25. The index clamps to 0 and the fraction below to 0, so the edge texel is used
            // unchanged.
            const int x0 = std::clamp(static_cast<int>(std::floor(sx)), 0, w - 1), x1 = std::min(x0 + 1, w - 1);
            const int y0 = std::clamp(static_cast<int>(std::floor(sy)), 0, h - 1), y1 = std::min(y0 + 1, h - 1);
            const float fx = std::clamp(sx - static_cast<float>(x0), 0.0f, 1.0f);
            const float fy = std::clamp(sy - static_cast<float>(y0), 0.0f, 1.0f);
            uint8_t* d = &out.pixels[(static_cast<size_t>(y) * out.w + x) * 4];
            for (int c = 0; c < 4; ++c) {
                auto at = [&](int px, int py) { return static_cast<float>(pixels[(static_cast<size_t>(py) * w + px) * 4 + c]); };
                const float top = at(x0, y0) + (at(x1, y0) - at(x0, y0)) * fx;
                const float bottom = at(x0, y1) + (at(x1, y1) - at(x0, y1)) * fx;
                d[c] = static_cast<uint8_t>(std::lround(std::clamp(top + (bottom - top) * fy, 0.0f, 255.0f)));
            }
        }
    return out;
}

// The const_cast is there because SDL takes a mutable pointer. SDL does not own these pixels, so
// freeing the surface leaves the array alone. RGBA32 names the byte order in memory, so it matches
// the array on any endianness.
SDL_Surface* ReadableTexture::WrapSurface() const {
    return SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(pixels.data()), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
}

std::shared_ptr<Texture> ReadableTexture::ToTexture() const {
    SDL_Surface* s = WrapSurface();
    if (!s) return nullptr;
    auto t = Texture::FromSurface(s);
    SDL_FreeSurface(s);
    return t;
}

bool ReadableTexture::SavePNG(const std::string& path) const {
    if (empty()) {
        Log::Warning("Cannot save an empty image to " + Log::Escape(path));
        return false;
    }
    SDL_Surface* s = WrapSurface();
    // A surface that could not be made counts as a failure too, and SDL_GetError then gives its
    // reason.
    const bool ok = s && IMG_SavePNG(s, path.c_str()) == 0;
    if (!ok) Log::Error("Could not write " + Log::Escape(path) + ": " + Log::Escape(SDL_GetError()));
    if (s) SDL_FreeSurface(s);
    return ok;
}

std::vector<uint8_t> ReadableTexture::EncodeToPNG() const {
    std::vector<uint8_t> out;
    if (empty()) return out;
    SDL_Surface* s = WrapSurface();
    // SDL has no growing memory stream; this one appends every write to `out`.
    struct Sink {
        std::vector<uint8_t>* bytes;
    } sink{&out};
    SDL_RWops* mem = SDL_AllocRW();
    mem->hidden.unknown.data1 = &sink;
    // SDL expects the number of objects written, not of bytes, so this returns num after appending
    // size * num bytes.
    mem->write = [](SDL_RWops* ctx, const void* ptr, size_t size, size_t num) -> size_t {
        auto* sk = static_cast<Sink*>(ctx->hidden.unknown.data1);
        const auto* b = static_cast<const uint8_t*>(ptr);
        sk->bytes->insert(sk->bytes->end(), b, b + size * num);
        return num;
    };
    mem->size = [](SDL_RWops* ctx) -> Sint64 { return static_cast<Sint64>(static_cast<Sink*>(ctx->hidden.unknown.data1)->bytes->size()); };
    // The position is the end of the data whatever offset is asked for, because writes only
    // append.
    mem->seek = [](SDL_RWops* ctx, Sint64, int) -> Sint64 { return static_cast<Sint64>(static_cast<Sink*>(ctx->hidden.unknown.data1)->bytes->size()); };
    mem->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    // Frees only the stream; the bytes belong to `out`.
    mem->close = [](SDL_RWops* ctx) -> int {
        SDL_FreeRW(ctx);
        return 0;
    };
    // The final 1 makes SDL_image close the stream, so it is gone before `sink` and `out` leave
    // scope. On failure the partial bytes are dropped, leaving an empty result.
    if (!s || IMG_SavePNG_RW(s, mem, 1) != 0) {
        Log::Error(std::string("Could not encode a PNG: ") + SDL_GetError());
        out.clear();
    }
    if (s) SDL_FreeSurface(s);
    return out;
}

// The caller keeps ownership of the surface, which is converted into a new one and not altered.
// Null or a failed conversion gives an empty image.
ReadableTexture ReadableTexture::FromSurface(SDL_Surface* surface) {
    ReadableTexture out;
    if (!surface) return out;
    SDL_Surface* conv = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!conv) return out;
    out.w = conv->w;
    out.h = conv->h;
    out.pixels.resize(static_cast<size_t>(out.w) * out.h * 4);
    SDL_LockSurface(conv);
    for (int y = 0; y < out.h; ++y) {
        // Rows are copied one by one because a surface may pad them: its pitch can exceed the w *
        // 4 bytes a row takes here.
        const auto* row = static_cast<const uint8_t*>(conv->pixels) + static_cast<ptrdiff_t>(y) * conv->pitch;
        std::copy(row, row + out.w * 4, out.pixels.begin() + static_cast<long>(y) * out.w * 4);
    }
    SDL_UnlockSurface(conv);
    SDL_FreeSurface(conv);
    return out;
}

std::optional<ReadableTexture> ReadableTexture::LoadPNG(const std::string& path) {
    SDL_Surface* s = IMG_Load(path.c_str());
    if (!s) {
        Log::Warning("Could not read the image " + path + ": " + IMG_GetError());
        return std::nullopt;
    }
    auto out = FromSurface(s);
    SDL_FreeSurface(s);
    return out;
}

std::optional<ReadableTexture> ReadableTexture::DecodePNG(const std::vector<uint8_t>& bytes) {
    // The stream reads the caller's bytes in place, and they are needed only during this call. An
    // empty vector gives no stream and so ends as nullopt.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* s = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!s) {
        Log::Warning(std::string("Could not decode an image: ") + IMG_GetError());
        return std::nullopt;
    }
    auto out = FromSurface(s);
    SDL_FreeSurface(s);
    return out;
}

ReadableTexture ReadableTexture::ReadRenderer(SDL_Renderer* renderer, const SDL_Rect* area) {
    ReadableTexture out;
    if (!renderer) return out;
    SDL_Rect r{0, 0, 0, 0};
    if (area) {
        r = *area;
    } else if (SDL_Texture* target = SDL_GetRenderTarget(renderer)) {
        SDL_QueryTexture(target, nullptr, nullptr, &r.w, &r.h);
    } else {
        SDL_GetRendererOutputSize(renderer, &r.w, &r.h);
    }
    out.w = r.w;
    out.h = r.h;
    out.pixels.resize(static_cast<size_t>(r.w) * r.h * 4);
    // Reading needs the whole target as the viewport, whatever the last pass set.
    SDL_Rect oldViewport;
    SDL_RenderGetViewport(renderer, &oldViewport);
    SDL_RenderSetViewport(renderer, nullptr);
    if (SDL_RenderReadPixels(renderer, &r, SDL_PIXELFORMAT_RGBA32, out.pixels.data(), r.w * 4) != 0) {
        Log::Error(std::string("Could not read the frame back: ") + SDL_GetError());
        // Discards the sized but unread buffer, so a failed read is recognisable by empty().
        out = ReadableTexture();
    }
    SDL_RenderSetViewport(renderer, &oldViewport);
    return out;
}

}  // namespace engine
