#pragma once
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

// A named area of a texture: its pixel rectangle (from the top left), pivot (0..1, from the bottom
// left) and how many pixels make one world unit.
struct Sprite {
    std::string name;
    std::shared_ptr<Texture> texture;
    Rect rect;
    Vector2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100;
    // Set on the stand-in drawn for a sprite that could not be found.
    bool placeholder = false;

    float width() const { return rect.width; }
    float height() const { return rect.height; }
    // World size at the sprite's pixels-per-unit.
    Vector2 WorldSize() const { return {rect.width / pixelsPerUnit, rect.height / pixelsPerUnit}; }

    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = 100, std::string name = {});
    static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture> texture, std::string name = {});
};

using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace engine
