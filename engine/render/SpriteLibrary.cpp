/*
 * Looks sprites up in one static map whose entries hold either an owning pointer or a weak one.
 * Find does the lookup for Has and Get, and Get falls back to the checker from Placeholder.
 */
#include "engine/render/SpriteLibrary.h"

#include <set>

#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/render/ReadableTexture.h"

namespace engine {

std::map<std::string, SpriteLibrary::Entry>& SpriteLibrary::Map() {
    static std::map<std::string, Entry> m;
    return m;
}

void SpriteLibrary::Add(const SpritePtr& sprite) {
    if (sprite) Add(sprite->name, sprite);
}
void SpriteLibrary::Add(const std::string& name, const SpritePtr& sprite) {
    // Replaces the whole entry, so a name shared before becomes a kept one; Share does the
    // reverse.
    if (sprite) Map()[name] = {sprite, {}};
}
void SpriteLibrary::Share(const std::string& name, const SpritePtr& sprite) {
    if (sprite) Map()[name] = {nullptr, sprite};
}
bool SpriteLibrary::Has(const std::string& name) { return Find(name) != nullptr; }
SpritePtr SpriteLibrary::Find(const std::string& name) {
    auto it = Map().find(name);
    if (it == Map().end()) return nullptr;
    if (it->second.kept) return it->second.kept;
    if (auto s = it->second.shared.lock()) return s;
    // The last holder has let go, so the dead entry is removed during the lookup.
    Map().erase(it);
    return nullptr;
}
void SpriteLibrary::Clear() { Map().clear(); }

SpritePtr SpriteLibrary::Get(const std::string& name) {
    if (auto s = Find(name)) return s;
    // Clear does not reset this set, so a name is warned about once per process.
    static std::set<std::string> warned;
    if (warned.insert(name).second) Log::Warning("Missing sprite: " + name);
    return Placeholder();
}

SpritePtr SpriteLibrary::Placeholder() {
    static SpritePtr sprite;
    static SDL_Renderer* madeFor = nullptr;
    if (sprite && madeFor == Platform::renderer()) return sprite;
    ReadableTexture img(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            img.SetPixel(x, y, ((x / 4 + y / 4) % 2) ? SDL_Color{255, 0, 255, 255} : SDL_Color{0, 0, 0, 255});
    auto s = Sprite::Create(img.ToTexture(), {0, 0, 16, 16}, {0.5f, 0.5f}, 16, "placeholder");
    s->placeholder = true;
    sprite = s;
    madeFor = Platform::renderer();
    return sprite;
}

}  // namespace engine
