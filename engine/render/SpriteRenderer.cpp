#include "engine/render/SpriteRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Draw.h"
#include "engine/render/Graphics.h"
#include "engine/render/SpriteLibrary.h"

namespace engine {

void SpriteRenderer::Awake() { Graphics::EnsureBound(); }

void SpriteRenderer::WorldCorners(Vector2 out[4]) const {
    const SpritePtr s = sprite ? sprite : nullptr;
    const Vector2 size = s ? s->WorldSize() : Vector2{};
    const Vector2 pivot = s ? s->pivot : Vector2{0.5f, 0.5f};
    const float x0 = -pivot.x * size.x, x1 = (1 - pivot.x) * size.x;
    const float y0 = -pivot.y * size.y, y1 = (1 - pivot.y) * size.y;
    const Vector2 local[4] = {{x0, y1}, {x1, y1}, {x1, y0}, {x0, y0}};
    for (int i = 0; i < 4; ++i) out[i] = transform()->TransformPoint(local[i]);
}

bool SpriteRenderer::ContainsWorldPoint(Vector2 world) const {
    if (!sprite) return false;
    Vector2 c[4];
    WorldCorners(c);
    // Inside a convex quad: the same side of every edge.
    int sign = 0;
    for (int i = 0; i < 4; ++i) {
        const Vector2 a = c[i], b = c[(i + 1) % 4];
        const float cross = (b.x - a.x) * (world.y - a.y) - (b.y - a.y) * (world.x - a.x);
        const int s = cross > 0 ? 1 : (cross < 0 ? -1 : 0);
        if (s == 0) continue;
        if (sign == 0) sign = s;
        else if (s != sign) return false;
    }
    return true;
}

void SpriteRenderer::Draw(const Camera& camera, SDL_Renderer* r) const {
    if (!sprite) return;
    SpritePtr s = sprite->texture ? sprite : SpriteLibrary::Placeholder();
    if (!s || !s->texture) return;
    Vector2 c[4];
    WorldCorners(c);
    SDL_FPoint px[4];
    for (int i = 0; i < 4; ++i) {
        const Vector2 p = camera.WorldToScreenPoint({c[i].x, c[i].y, 0});
        px[i] = {p.x, p.y};
    }
    const float tw = static_cast<float>(s->texture->width()), th = static_cast<float>(s->texture->height());
    float u0 = s->rect.x / tw, u1 = (s->rect.x + s->rect.width) / tw;
    float v0 = s->rect.y / th, v1 = (s->rect.y + s->rect.height) / th;
    if (flipX) std::swap(u0, u1);
    if (flipY) std::swap(v0, v1);
    const SDL_FPoint uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    Draw::TexturedQuad(r, s->texture->sdl(), px, uv, Draw::ToSdl(color));
}

}  // namespace engine
