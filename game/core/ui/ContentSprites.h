#pragma once
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

// Sprites of the content pack by name, made on first use from the PNG bytes the catalogue read or the
// pack's file, decoded on their first draw and shared through the sprite library while anything holds
// them (a later call after the last holder went makes them afresh); one-colour sprites for plain panels
// and props, kept for the run.
// Without a renderer there are no textures: every call gives null and images draw flat colours.
class ContentSprites {
public:
    // Null for an empty name or a sprite the pack lacks (logged once).
    static engine::SpritePtr Get(const std::string& name);
    // A picture of the pack for the world: `pixelsPerUnit` of its pixels make one world unit.
    static engine::SpritePtr World(const std::string& name, float pixelsPerUnit);
    // A one-colour sprite under `name` of width x height pixels at `pixelsPerUnit`, made once.
    static engine::SpritePtr Solid(const std::string& name, engine::Color color, int width = 4, int height = 4, float pixelsPerUnit = 100);
    // The rich-text sprites ("<sprite name=stellar-jade>") from the pack's inline atlas.
    static void RegisterInlineAtlas();
    // The pivot an image takes from its sprite; the centre when there is none.
    static engine::Vector2 GetSpritePivot(const engine::SpritePtr& sprite);

private:
    // Textures belong to one renderer: a new one (a second run in the process) starts afresh.
    static bool Usable();
    static std::shared_ptr<engine::Texture> LoadTexture(const std::string& name);
    static engine::SpritePtr Remember(const std::string& name, engine::SpritePtr sprite);
};
