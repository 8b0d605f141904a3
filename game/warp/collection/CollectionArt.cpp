#include "game/warp/collection/CollectionArt.h"

#include <algorithm>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/render/ReadableTexture.h"
#include "engine/render/SpriteLibrary.h"

engine::Vector2 CollectionArt::OpaquePivot(const engine::ReadableTexture& pixels) {
    int minX = pixels.width(), minY = pixels.height(), maxX = -1, maxY = -1;
    for (int y = 0; y < pixels.height(); ++y)
        for (int x = 0; x < pixels.width(); ++x)
            if (pixels.GetPixel(x, y).a != 0) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
    if (maxX < 0) return {0.5f, 0.5f};
    const float cx = (static_cast<float>(minX) + static_cast<float>(maxX) + 1) / 2;
    const float cyFromTop = (static_cast<float>(minY) + static_cast<float>(maxY) + 1) / 2;
    return {cx / static_cast<float>(pixels.width()), 1 - cyFromTop / static_cast<float>(pixels.height())};
}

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
