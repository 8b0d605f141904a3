/*
 * Turns a part of a graphic's rectangle into a tinted quad on the screen. Local corners go through
 * the RectTransform to canvas units, then through UIDrawContext to pixels, and the result goes
 * into the frame's batch.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/render/Draw.h"
#include "engine/render/GeometryBatcher.h"
#include "engine/ui/UISystem.h"

namespace engine {

SDL_FPoint UIDrawContext::ToScreen(Vector2 canvas) const {
    const float s = static_cast<float>(viewport.h) / ReferenceCanvas::height;
    // Canvas y runs up and screen y runs down, hence the flip: canvas y 0 lands on viewport.y +
    // viewport.h, the bottom edge of the viewport.
    return {static_cast<float>(viewport.x) + canvas.x * s, static_cast<float>(viewport.y) + (ReferenceCanvas::height - canvas.y) * s};
}

float UIDrawContext::Scale() const { return static_cast<float>(viewport.h) / ReferenceCanvas::height; }

void Graphic::Awake() {
    RectTransform::Ensure(gameObject);
    UISystem::EnsureBound();
}

RectTransform* Graphic::rectTransform() const { return RectTransform::Of(gameObject); }

bool Graphic::HitTest(Vector2 canvasPoint) {
    auto* rt = rectTransform();
    return rt && rt->ContainsCanvasPoint(canvasPoint);
}

SDL_Color Graphic::Final(const UIDrawContext& ctx, Color tint) {
    tint.a *= ctx.alpha;
    return Draw::ToSdl(tint);
}

void Graphic::DrawLocalQuad(const UIDrawContext& ctx, Rect local, SDL_Texture* texture, const SDL_FPoint uv[4], Color tint) {
    auto* rt = rectTransform();
    if (!rt) return;
    // Top left, top right, bottom right, bottom left; the caller's uv array has to follow the same
    // order.
    const Vector2 corners[4] = {{local.x, local.y + local.height},
                                {local.x + local.width, local.y + local.height},
                                {local.x + local.width, local.y},
                                {local.x, local.y}};
    SDL_FPoint px[4];
    for (int i = 0; i < 4; ++i) px[i] = ctx.ToScreen(rt->LocalToCanvas(corners[i]));
    if (ctx.batch) ctx.batch->Quad(texture, px, uv, Final(ctx, tint * stateTint));
}

}  // namespace engine
