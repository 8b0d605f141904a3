/*
 * Turns a sprite name into a drawable sprite, or into measurements of its visible pixels, from PNG
 * files in the content folder. Get asks the shared library first, then measures the picture and
 * gives the texture a loader that decodes the file again for its pixels. Both lookups keep their
 * measurements by path together with the file's write time, so a replaced file is measured afresh.
 * Those static maps have no lock, so calls must not overlap between threads.
 */
#include "game/warp/collection/CollectionArt.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/render/ReadableTexture.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/Texture.h"
#include "game/core/Utils.h"

namespace {
// What a picture's layout needs, kept after its pixels went so a second showing decodes only to draw.
struct Shape {
    std::filesystem::file_time_type written;
    int width = 0, height = 0;
    engine::Vector2 pivot{0.5f, 0.5f};
};
std::map<std::string, Shape>& Shapes() {
    static std::map<std::string, Shape> shapes;
    return shapes;
}
}  // namespace

engine::Vector2 CollectionArt::OpaquePivot(const engine::ReadableTexture& pixels) { return Utils::GetTexture2DPivot(&pixels); }

engine::SpritePtr CollectionArt::Get(const std::string& spriteName) {
    if (spriteName.empty()) return nullptr;
    // A sprite the library still holds is returned without looking at the file, so a changed
    // picture is picked up only once the library no longer finds the name.
    if (auto known = engine::SpriteLibrary::Find(spriteName)) return known;
    const std::string path = engine::Files::Join(engine::Files::Join(engine::Files::ContentPath(), "sprites"), spriteName + ".png");
    std::error_code ec;
    const auto written = std::filesystem::last_write_time(path, ec);
    auto shape = Shapes().find(path);
    // A failed time query also forces a decode, so a missing picture ends in the warning instead
    // of an old shape.
    if (shape == Shapes().end() || ec || shape->second.written != written) {
        auto pixels = engine::ReadableTexture::LoadPNG(path);
        if (!pixels) {
            engine::Log::Warning("Can't find sprite: " + spriteName);
            return nullptr;
        }
        // Stored before the renderer check, so a run without one still measures the picture and
        // warns about a missing file.
        shape = Shapes().insert_or_assign(path, Shape{written, pixels->width(), pixels->height(), OpaquePivot(*pixels)}).first;
    }
    // Without a renderer there is nothing to draw on.
    if (!engine::Platform::renderer()) return nullptr;
    const Shape s = shape->second;
    // The pixels as the readable copy holds them (RGBA), so the picture draws as it always did.
    auto texture = std::make_shared<engine::Texture>(s.width, s.height, [path]() -> SDL_Surface* {
        // The loader captures the path by value because it may run after Get has returned.
        auto pixels = engine::ReadableTexture::LoadPNG(path);
        if (!pixels) return nullptr;
        SDL_Surface* wrapped = pixels->WrapSurface();
        // The duplicate owns its pixels, so it outlives the decoded copy released on return.
        SDL_Surface* copy = wrapped ? SDL_DuplicateSurface(wrapped) : nullptr;
        if (wrapped) SDL_FreeSurface(wrapped);
        return copy;
    });
    texture->name = path;
    auto sprite = engine::Sprite::Create(texture, {0, 0, static_cast<float>(s.width), static_cast<float>(s.height)}, s.pivot, 100, spriteName);
    engine::SpriteLibrary::Share(spriteName, sprite);
    return sprite;
}

std::optional<CollectionArt::VisiblePart> CollectionArt::Visible(const engine::ReadableTexture& pixels) {
    const int w = pixels.width(), h = pixels.height();
    // The bounds start inverted, so the first pixel with any alpha sets all four, and maxX still
    // at -1 means none was found.
    int minX = w, minY = h, maxX = -1, maxY = -1;
    double r = 0, g = 0, b = 0, weight = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const SDL_Color c = pixels.GetPixel(x, y);
            if (c.a == 0) continue;
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
            // Weighted by alpha, so faint edges barely tint the mean. Red 200 at alpha 255 with
            // red 100 at alpha 51 gives 56100 / 306, about 183, or 0.72 after the division by 255.
            r += c.r * c.a;
            g += c.g * c.a;
            b += c.b * c.a;
            weight += c.a;
        }
    if (maxX < 0) return std::nullopt;
    const auto mean = [&](double sum) { return static_cast<float>(sum / weight / 255.0); };
    // Both edges are inclusive, hence the added one: columns 3 to 10 make a width of 8.
    return VisiblePart{{static_cast<float>(minX), static_cast<float>(minY), static_cast<float>(maxX - minX + 1), static_cast<float>(maxY - minY + 1)},
                       {mean(r), mean(g), mean(b), 1},
                       {static_cast<float>(w), static_cast<float>(h)}};
}

std::optional<CollectionArt::VisiblePart> CollectionArt::Visible(const std::string& spriteName) {
    if (spriteName.empty()) return std::nullopt;
    // Reward tiles ask for a few pieces at a time; the scan is kept per picture file.
    static std::map<std::string, std::pair<std::filesystem::file_time_type, std::optional<VisiblePart>>> known;
    const std::string path = engine::Files::Join(engine::Files::Join(engine::Files::ContentPath(), "sprites"), spriteName + ".png");
    std::error_code ec;
    const auto written = std::filesystem::last_write_time(path, ec);
    if (ec) return std::nullopt;
    if (auto it = known.find(path); it != known.end() && it->second.first == written) return it->second.second;
    auto pixels = engine::ReadableTexture::LoadPNG(path);
    std::optional<VisiblePart> part = pixels ? Visible(*pixels) : std::nullopt;
    // A failed decode is kept as none too, so that file is not decoded again until its write time
    // changes.
    known.insert_or_assign(path, std::make_pair(written, part));
    return part;
}
