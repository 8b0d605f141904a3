/*
 * Turns a sprite name into a drawable sprite. Get asks the sprite library first, then measures the
 * PNG in the content folder and builds a texture around a callback that reads the file again for
 * its pixels. The measurements stay in a map shared by all calls and keyed by path, while the
 * finished sprite is shared under its name.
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
// The map is built on the first call, so it exists even when another file's static initialisation
// asks for art.
std::map<std::string, Shape>& Shapes() {
    static std::map<std::string, Shape> shapes;
    return shapes;
}
}  // namespace

engine::Vector2 CollectionArt::OpaquePivot(const engine::ReadableTexture& pixels) { return Utils::GetTexture2DPivot(&pixels); }

engine::SpritePtr CollectionArt::Get(const std::string& spriteName) {
    if (spriteName.empty()) return nullptr;
    if (auto known = engine::SpriteLibrary::Find(spriteName)) return known;
    const std::string path = engine::Files::Join(engine::Files::Join(engine::Files::ContentPath(), "sprites"), spriteName + ".png");
    std::error_code ec;
    const auto written = std::filesystem::last_write_time(path, ec);
    auto shape = Shapes().find(path);
    // The picture is measured again when its write time differs from the stored one, or when the
    // time could not be read and so proves nothing. The end test must come first, as the last one
    // dereferences the iterator.
    if (shape == Shapes().end() || ec || shape->second.written != written) {
        auto pixels = engine::ReadableTexture::LoadPNG(path);
        if (!pixels) {
            engine::Log::Warning("Can't find sprite: " + spriteName);
            return nullptr;
        }
        shape = Shapes().insert_or_assign(path, Shape{written, pixels->width(), pixels->height(), OpaquePivot(*pixels)}).first;
    }
    // Without a renderer there is nothing to draw on.
    if (!engine::Platform::renderer()) return nullptr;
    const Shape s = shape->second;
    // The pixels as the readable copy holds them (RGBA), so the picture draws as it always did.
    auto texture = std::make_shared<engine::Texture>(s.width, s.height, [path]() -> SDL_Surface* {
        auto pixels = engine::ReadableTexture::LoadPNG(path);
        if (!pixels) return nullptr;
        SDL_Surface* wrapped = pixels->WrapSurface();
        // SDL_DuplicateSurface gives the returned surface pixels of its own, so it stays valid
        // once `pixels` is destroyed at the end of the callback.
        SDL_Surface* copy = wrapped ? SDL_DuplicateSurface(wrapped) : nullptr;
        if (wrapped) SDL_FreeSurface(wrapped);
        return copy;
    });
    texture->name = path;
    auto sprite = engine::Sprite::Create(texture, {0, 0, static_cast<float>(s.width), static_cast<float>(s.height)}, s.pivot, 100, spriteName);
    engine::SpriteLibrary::Share(spriteName, sprite);
    return sprite;
}
