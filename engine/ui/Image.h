#pragma once
#include <memory>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A sprite (or a flat colour when none) filling its rectangle; can keep the sprite's aspect and be
// partly filled from one edge (progress bars) or round its centre (timers, cooldowns).
class Image : public Graphic {
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    SpritePtr sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1;
    // 0 fills from the left (or bottom), 1 from the right (or top). Radial: the edge the sweep starts
    // from, 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;

    void DrawUI(const UIDrawContext& ctx) override;
    // Sizes the rectangle to the sprite's pixels.
    void SetNativeSize();

private:
    void DrawRadial(const UIDrawContext& ctx, Rect r, SDL_Texture* texture, float u0, float v0, float u1, float v1);
};

// A texture drawn with a chosen part of it (uvRect, in 0..1 from the bottom left), for scrolling
// backgrounds and camera pictures.
class RawImage : public Graphic {
public:
    std::shared_ptr<Texture> texture;
    Rect uvRect{0, 0, 1, 1};
    void DrawUI(const UIDrawContext& ctx) override;
};

}  // namespace engine
