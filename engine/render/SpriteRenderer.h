#pragma once
#include <SDL.h>

#include "engine/core/Component.h"
#include "engine/render/Sprite.h"

namespace engine {

class Camera;

// Draws a sprite at its object's transform, tinted, sorted by layer then order.
class SpriteRenderer : public Component {
public:
    SpritePtr sprite;
    Color color = Color::White();
    int sortingLayer = 0;
    int sortingOrder = 0;
    bool flipX = false;
    bool flipY = false;

    void Awake() override;

    // World corners: top left, top right, bottom right, bottom left.
    void WorldCorners(Vector2 out[4]) const;
    bool ContainsWorldPoint(Vector2 world) const;
    void Draw(const Camera& camera, SDL_Renderer* r) const;
    // Whether it fills the camera's whole rectangle with opaque texels at full alpha, so that nothing the
    // camera drew before it shows. Decodes the texture to know.
    bool HidesCameraArea(const Camera& camera) const;

private:
    struct ScreenQuadOut {
        const Texture* texture = nullptr;
        SDL_FPoint corners[4];
        SDL_FPoint uv[4];
        bool axisAligned = false;
    };
    // Where the sprite lands on the camera's pixels and which texels it shows there; false when it shows
    // none.
    bool ScreenQuad(const Camera& camera, ScreenQuadOut& out) const;
};

}  // namespace engine
