/*
 * Looks a name up in one cache, builds the sprite when the cache has none and shares it through
 * the engine's sprite library. Get, World and Solid call Usable before they touch the cache,
 * because it empties the maps when the renderer has changed. Get and World load through
 * LoadTexture and store through Remember, while Solid paints its own texture and keeps it in a
 * separate map. RegisterInlineAtlas bypasses the cache and adds pieces of one texture straight to
 * the library.
 */
#include "game/core/ui/ContentSprites.h"

#include <nlohmann/json.hpp>

#include <map>
#include <set>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/render/ReadableTexture.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/Texture.h"
#include "game/core/AssetsManager.h"

namespace {
struct Cache {
    // The renderer the entries below were made for; Usable compares it with the current one.
    SDL_Renderer* madeFor = nullptr;
    // The pack's pictures only while something shows or holds them; the flat colours for the run.
    std::map<std::string, std::weak_ptr<engine::Sprite>> art;
    std::map<std::string, engine::SpritePtr> solids;
    // Names that had neither bytes nor a file, so that asking again costs no disk check and no
    // second warning.
    std::set<std::string> missing;

    engine::SpritePtr Find(const std::string& name) {
        // A flat colour wins over a picture of the same name.
        if (auto it = solids.find(name); it != solids.end()) return it->second;
        auto it = art.find(name);
        if (it == art.end()) return nullptr;
        // An entry whose last holder is gone fails to lock; it is erased and null tells the caller
        // to build the sprite anew.
        if (auto sprite = it->second.lock()) return sprite;
        art.erase(it);
        return nullptr;
    }
};
Cache& C() {
    static Cache cache;
    return cache;
}
}  // namespace

bool ContentSprites::Usable() {
    SDL_Renderer* renderer = engine::Platform::renderer();
    if (!renderer) return false;
    // The first call also passes here, with empty maps. Clearing the missing names too gives each
    // a fresh try under the new renderer.
    if (C().madeFor != renderer) {
        C().art.clear();
        C().solids.clear();
        C().missing.clear();
        C().madeFor = renderer;
    }
    return true;
}

engine::SpritePtr ContentSprites::Remember(const std::string& name, engine::SpritePtr sprite) {
    C().art[name] = sprite;
    engine::SpriteLibrary::Share(name, sprite);
    return sprite;
}

std::shared_ptr<engine::Texture> ContentSprites::LoadTexture(const std::string& name) {
    // Decoded on the first draw, from the bytes the catalogue read or else from the pack's file.
    std::shared_ptr<engine::Texture> texture;
    if (AssetsManager::Instance)
        if (auto bytes = AssetsManager::Instance->GetSpriteBytes(name)) texture = engine::Texture::Deferred(bytes, name);
    if (!texture) {
        // A name "coin" becomes sprites/coin.png under the content folder.
        const std::string path = engine::Files::Join(engine::Files::Join(engine::Files::ContentPath(), "sprites"), name + ".png");
        if (engine::Files::Exists(path)) texture = engine::Texture::Deferred(path);
    }
    if (!texture) {
        C().missing.insert(name);
        engine::Log::Warning("No sprite named \"" + name + "\" in the content pack");
    }
    return texture;
}

engine::SpritePtr ContentSprites::Get(const std::string& name) {
    if (name.empty() || !Usable()) return nullptr;
    if (auto known = C().Find(name)) return known;
    // Comes after Find on purpose of order: a name that failed here and was later made by Solid is
    // still found.
    if (C().missing.count(name)) return nullptr;
    auto texture = LoadTexture(name);
    return texture ? Remember(name, engine::Sprite::FromTexture(texture, name)) : nullptr;
}

// The cache key is the name alone, so pixelsPerUnit counts just when the sprite is made. While a
// sprite of that name lives, from Get or from World at another scale, it is returned unchanged.
engine::SpritePtr ContentSprites::World(const std::string& name, float pixelsPerUnit) {
    if (name.empty() || !Usable()) return nullptr;
    if (auto known = C().Find(name)) return known;
    if (C().missing.count(name)) return nullptr;
    auto texture = LoadTexture(name);
    if (!texture) return nullptr;
    // The whole picture with its pivot in the centre: 256 pixels across at 100 pixels per unit are
    // 2.56 units.
    const engine::Rect whole{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    return Remember(name, engine::Sprite::Create(texture, whole, {0.5f, 0.5f}, pixelsPerUnit, name));
}

engine::SpritePtr ContentSprites::Solid(const std::string& name, engine::Color color, int width, int height, float pixelsPerUnit) {
    if (!Usable()) return nullptr;
    // A known name returns the sprite as first made; the colour and size of later calls are
    // ignored.
    if (auto known = C().Find(name)) return known;
    auto texture = engine::ReadableTexture(width, height, color).ToTexture();
    if (!texture) return nullptr;
    auto sprite = engine::Sprite::Create(texture, {0, 0, static_cast<float>(width), static_cast<float>(height)}, {0.5f, 0.5f}, pixelsPerUnit, name);
    C().solids[name] = sprite;
    engine::SpriteLibrary::Add(name, sprite);
    return sprite;
}

void ContentSprites::RegisterInlineAtlas() {
    if (!Usable()) return;
    const std::string folder = engine::Files::Join(engine::Files::ContentPath(), "sprites");
    const auto index = engine::Files::ReadText(engine::Files::Join(folder, "inline-atlas.json"));
    if (!index) {
        engine::Log::Warning("The content pack has no inline sprite atlas");
        return;
    }
    // With exceptions turned off, broken JSON gives a discarded value, which is not an object
    // either, so both cases end in the warning below.
    const auto doc = nlohmann::json::parse(*index, nullptr, false);
    if (!doc.is_object()) {
        engine::Log::Warning("The inline sprite atlas index is not a JSON object");
        return;
    }
    auto texture = engine::Texture::Load(engine::Files::Join(folder, "inline-atlas.png"));
    if (!texture) return;
    for (const auto& [name, r] : doc.items()) {
        // Each entry must itself be an object. A missing number counts as 0: x 32, w 16 and h 16
        // without y give a 16 x 16 piece at (32, 0).
        const engine::Rect area{r.value("x", 0.0f), r.value("y", 0.0f), r.value("w", 0.0f), r.value("h", 0.0f)};
        engine::SpriteLibrary::Add(name, engine::Sprite::Create(texture, area, {0.5f, 0.5f}, 100, name));
    }
}

engine::Vector2 ContentSprites::GetSpritePivot(const engine::SpritePtr& sprite) {
    return sprite ? sprite->pivot : engine::Vector2{0.5f, 0.5f};
}
