#pragma once
#include <SDL.h>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class GeometryBatcher;

// What a graphic draws with: the batch its shapes go into, the alpha of the canvas groups above, and
// the letterboxed canvas area on the screen, read once a frame.
struct UIDrawContext {
    GeometryBatcher* batch = nullptr;
    float alpha = 1;
    SDL_Rect viewport{0, 0, 0, 0};
    // The same mapping as ReferenceCanvas::CanvasToScreen, without asking the renderer each time.
    SDL_FPoint ToScreen(Vector2 canvas) const;
    // Pixels per canvas unit.
    float Scale() const;
};

// Base of everything the UI draws: a tint, and whether it takes pointer hits.
class Graphic : public Component {
public:
    Color color = Color::White();
    // A widget's state colour (pressed, disabled), multiplied in when drawn.
    Color stateTint = Color::White();
    bool raycastTarget = true;

    void Awake() override;
    RectTransform* rectTransform() const;
    virtual void DrawUI(const UIDrawContext& ctx) = 0;
    // Whether a canvas point hits it (its rectangle, by default).
    virtual bool HitTest(Vector2 canvasPoint);

protected:
    // Draws a part of its own rectangle (local units) with a texture (null: flat colour).
    void DrawLocalQuad(const UIDrawContext& ctx, Rect local, SDL_Texture* texture, const SDL_FPoint uv[4], Color tint);
    static SDL_Color Final(const UIDrawContext& ctx, Color tint);
};

}  // namespace engine
