#pragma once
#include <SDL.h>

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/RenderTarget.h"

namespace engine {

class SpriteRenderer;

// An orthographic 2D camera: `orthographicSize` is half the visible height in world units. It draws
// to the letterboxed screen area, or into `targetTexture` when one is set.
class Camera : public Component {
public:
    // What an opaque sprite filling the whole rectangle hides (the clear, the sprites before it, the
    // window's own clear) is not drawn, and opaque sprites are copied rather than blended. Off, every
    // sprite is drawn and blended: the same pixels, for tests to compare against.
    static inline bool skipHidden = true;

    float orthographicSize = 5;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
    bool clearBackground = true;
    float depth = 0;
    int cullingMask = -1;  // bit per object layer
    std::shared_ptr<RenderTarget> targetTexture;

    void Awake() override;
    void OnDestroy() override;

    // The first enabled camera tagged "MainCamera", else the first camera.
    static Camera* main();

    // Pixels of what it draws to.
    SDL_Rect PixelRect() const;
    float aspect() const;
    // Screen points are pixels from the top left of the output (or of the target).
    Vector3 ScreenToWorldPoint(Vector2 screen) const;
    Vector2 WorldToScreenPoint(Vector3 world) const;
    // The topmost sprite under a world point (highest layer, order, then the later drawn).
    SpriteRenderer* OverlapPoint(Vector2 world) const;

    // Draws now: clears and draws every sprite it sees, into its target or the screen.
    void Render();
    // Whether it paints every pixel of the whole output window: it draws on screen, clears, and the
    // letterboxed area is the whole window.
    bool FillsWindow() const;
};

}  // namespace engine
