#include "game/warp/collection/CollectionArt.h"

#include <algorithm>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/render/ReadableTexture.h"
#include "engine/render/SpriteLibrary.h"
#include "game/core/Utils.h"

engine::Vector2 CollectionArt::OpaquePivot(const engine::ReadableTexture& pixels) { return Utils::GetTexture2DPivot(&pixels); }

engine::SpritePtr CollectionArt::Get(const std::string& spriteName) {
    if (spriteName.empty()) return nullptr;
    if (auto known = engine::SpriteLibrary::Find(spriteName)) return known;
    const std::string path = engine::Files::Join(engine::Files::Join(engine::Files::ContentPath(), "sprites"), spriteName + ".png");
    auto pixels = engine::ReadableTexture::LoadPNG(path);
    if (!pixels) {
        engine::Log::Warning("Can't find sprite: " + spriteName);
        return nullptr;
    }
    auto texture = pixels->ToTexture();
    if (!texture) return nullptr;
    auto sprite = engine::Sprite::Create(texture, {0, 0, static_cast<float>(pixels->width()), static_cast<float>(pixels->height())},
                                         OpaquePivot(*pixels), 100, spriteName);
    engine::SpriteLibrary::Add(sprite);
    return sprite;
}
