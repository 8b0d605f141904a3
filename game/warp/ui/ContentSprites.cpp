/*
 * Turns sprite names into sprites, with the sprite library as the shared cache. Get tries the
 * library, then the image decoded by the assets manager, then a PNG file in the pack, and stores
 * what it makes. Solid and RegisterInlineAtlas add to the same library, so their names share one
 * namespace with the pack's sprites.
 */
#include "game/warp/ui/ContentSprites.h"

#include <nlohmann/json.hpp>

#include <set>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/render/ReadableTexture.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/Texture.h"
#include "game/core/AssetsManager.h"

namespace {
// Names already warned about, so a screen asking for the same absent sprite every frame logs it
// once.
std::set<std::string>& Missing() {
    static std::set<std::string> names;
    return names;
}
}  // namespace

engine::SpritePtr ContentSprites::Get(const std::string& name) {
    if (name.empty()) return nullptr;
    if (auto found = engine::SpriteLibrary::Find(name)) return found;
    std::shared_ptr<engine::Texture> texture;
    if (AssetsManager::Instance)
        if (SDL_Surface* surface = AssetsManager::Instance->GetSpriteImage(name)) texture = engine::Texture::FromSurface(surface);
    if (!texture) {
        const std::string path = engine::Files::Join(engine::Files::Join(engine::Files::ContentPath(), "sprites"), name + ".png");
        if (engine::Files::Exists(path)) texture = engine::Texture::Load(path);
    }
    if (!texture) {
        // The failure itself is not cached: the next call searches again, so a sprite that becomes
        // available later is still found.
        if (Missing().insert(name).second) engine::Log::Warning("No sprite named \"" + name + "\" in the content pack");
        return nullptr;
    }
    auto sprite = engine::Sprite::FromTexture(texture, name);
    engine::SpriteLibrary::Add(name, sprite);
    return sprite;
}

engine::SpritePtr ContentSprites::Solid(const std::string& name, engine::Color color) {
    // The name alone decides: asking again with another colour returns the first sprite, so each
    // colour needs its own name.
    if (auto found = engine::SpriteLibrary::Find(name)) return found;
    engine::ReadableTexture pixels(4, 4, color);
    auto texture = pixels.ToTexture();
    if (!texture) return nullptr;
    auto sprite = engine::Sprite::FromTexture(texture, name);
    engine::SpriteLibrary::Add(name, sprite);
    return sprite;
}

void ContentSprites::RegisterInlineAtlas() {
    const std::string folder = engine::Files::Join(engine::Files::ContentPath(), "sprites");
    const auto index = engine::Files::ReadText(engine::Files::Join(folder, "inline-atlas.json"));
    if (!index) {
        engine::Log::Warning("The content pack has no inline sprite atlas");
        return;
    }
    auto texture = engine::Texture::Load(engine::Files::Join(folder, "inline-atlas.png"));
    if (!texture) return;
    // With exceptions turned off, malformed text yields a discarded value, which fails the object
    // test below.
    const auto doc = nlohmann::json::parse(*index, nullptr, false);
    if (!doc.is_object()) {
        engine::Log::Warning("The inline sprite atlas index is not a JSON object");
        return;
    }
    for (const auto& [name, r] : doc.items()) {
        // A sprite already registered under this name wins over the atlas, which also makes a
        // repeated call harmless to existing entries.
        if (engine::SpriteLibrary::Has(name)) continue;
        const engine::Rect area{r.value("x", 0.0f), r.value("y", 0.0f), r.value("w", 0.0f), r.value("h", 0.0f)};
        engine::SpriteLibrary::Add(name, engine::Sprite::Create(texture, area, {0.5f, 0.5f}, 100, name));
    }
}

engine::Vector2 ContentSprites::GetSpritePivot(const engine::SpritePtr& sprite) {
    return sprite ? sprite->pivot : engine::Vector2{0.5f, 0.5f};
}
