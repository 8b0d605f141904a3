#pragma once
#include <optional>
#include <string>

#include "engine/render/Sprite.h"

namespace engine {
class ReadableTexture;
}

// Finds the collection's art by sprite name: the sprite library first, else the generated picture in
// the content folder, with its pivot at the centre of its opaque pixels (as the doll's face anchor wants).
class CollectionArt {
public:
    // Null (with a warning) for an empty name or a picture that cannot be read.
    static engine::SpritePtr Get(const std::string& spriteName);
    // The centre of the opaque pixels' bounds over the picture (from the bottom left); 0.5, 0.5 when none.
    static engine::Vector2 OpaquePivot(const engine::ReadableTexture& pixels);

    // Where a picture's opaque pixels lie (pixels from the top left), their mean colour, and the
    // picture's own size.
    struct VisiblePart {
        engine::Rect bounds;
        engine::Color mean;
        engine::Vector2 size;
    };
    // None for a picture that cannot be read or has no opaque pixel.
    static std::optional<VisiblePart> Visible(const std::string& spriteName);
    static std::optional<VisiblePart> Visible(const engine::ReadableTexture& pixels);
};
