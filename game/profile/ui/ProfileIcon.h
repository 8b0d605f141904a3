#pragma once
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

// The icons of the profile viewer: an icon the tables have no sprite for leaves its place empty, not a
// white square.
class ProfileIcon {
public:
    static void Show(engine::Image* image, engine::SpritePtr sprite);
};
