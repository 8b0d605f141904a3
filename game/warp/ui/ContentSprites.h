#pragma once
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

// Sprites of the content pack by name, made on first use from the catalogue's decoded image or the
// pack's file and kept in the sprite library; flat-colour sprites for the screens' plain panels.
class ContentSprites {
public:
    // Null (the image then draws a flat colour) for an empty name or a sprite the pack lacks.
    static engine::SpritePtr Get(const std::string& name);
    // A one-colour sprite under `name`, made once.
    static engine::SpritePtr Solid(const std::string& name, engine::Color color);
    // The rich-text sprites ("<sprite name=stellar-jade>") from the pack's inline atlas.
    static void RegisterInlineAtlas();
    // The pivot an image takes from its sprite; the centre when there is none.
    static engine::Vector2 GetSpritePivot(const engine::SpritePtr& sprite);
};
