#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Draw.h"
#include "engine/render/Graphics.h"
#include "engine/render/SpriteLibrary.h"

namespace engine {

namespace {
// Along one axis of an axis-aligned quad from screen a..b showing texels ta..tb: keeps only the whole texels
// that reach [lo, hi], at the same scale, so every drawn texel lands where it did. False when none does.
bool ClipAxis(float& a, float& b, float& ta, float& tb, float lo, float hi) {
    if (a == b) return false;
    const float perPixel = (tb - ta) / (b - a);
    const float visA = std::max(std::min(a, b), lo), visB = std::min(std::max(a, b), hi);
    if (visA >= visB) return false;
    const float t0 = ta + (visA - a) * perPixel, t1 = ta + (visB - a) * perPixel;
    float tLo = std::floor(std::min(t0, t1)), tHi = std::ceil(std::max(t0, t1));
    tLo = std::max(tLo, std::min(ta, tb));
    tHi = std::min(tHi, std::max(ta, tb));
    if (tLo >= tHi) return false;
    const bool forward = tb > ta;
    const float newTa = forward ? tLo : tHi, newTb = forward ? tHi : tLo;
    const float newA = a + (newTa - ta) / perPixel, newB = a + (newTb - ta) / perPixel;
    a = newA, b = newB, ta = newTa, tb = newTb;
    return true;
}
}  // namespace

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

bool SpriteRenderer::ScreenQuad(const Camera& camera, ScreenQuadOut& out) const {
    if (!sprite) return false;
    SpritePtr s = sprite->texture ? sprite : SpriteLibrary::Placeholder();
    if (!s || !s->texture) return false;
    out.texture = s->texture.get();
    Vector2 c[4];
    WorldCorners(c);
    SDL_FPoint* px = out.corners;
    for (int i = 0; i < 4; ++i) {
        const Vector2 p = camera.WorldToScreenPoint({c[i].x, c[i].y, 0});
        px[i] = {p.x, p.y};
    }
    const float tw = static_cast<float>(s->texture->width()), th = static_cast<float>(s->texture->height());
    float u0 = s->rect.x / tw, u1 = (s->rect.x + s->rect.width) / tw;
    float v0 = s->rect.y / th, v1 = (s->rect.y + s->rect.height) / th;
    if (flipX) std::swap(u0, u1);
    if (flipY) std::swap(v0, v1);
    // A backdrop far larger than the screen would be scaled whole into a scratch surface by the software
    // renderer every frame (megabytes and milliseconds); an unrotated one draws only the texels on screen.
    out.axisAligned = px[0].y == px[1].y && px[2].y == px[3].y && px[0].x == px[3].x && px[1].x == px[2].x;
    const SDL_Rect area = camera.PixelRect();
    const auto outside = [&](int i) {
        return px[i].x < static_cast<float>(area.x) || px[i].x > static_cast<float>(area.x + area.w) || px[i].y < static_cast<float>(area.y) ||
               px[i].y > static_cast<float>(area.y + area.h);
    };
    if (out.axisAligned && (outside(0) || outside(2))) {
        float x0 = px[0].x, x1 = px[1].x, y0 = px[0].y, y1 = px[3].y;
        float tu0 = u0 * tw, tu1 = u1 * tw, tv0 = v0 * th, tv1 = v1 * th;
        if (!ClipAxis(x0, x1, tu0, tu1, static_cast<float>(area.x), static_cast<float>(area.x + area.w)) ||
            !ClipAxis(y0, y1, tv0, tv1, static_cast<float>(area.y), static_cast<float>(area.y + area.h)))
            return false;
        px[0] = {x0, y0}, px[1] = {x1, y0}, px[2] = {x1, y1}, px[3] = {x0, y1};
        u0 = tu0 / tw, u1 = tu1 / tw, v0 = tv0 / th, v1 = tv1 / th;
    }
    out.uv[0] = {u0, v0}, out.uv[1] = {u1, v0}, out.uv[2] = {u1, v1}, out.uv[3] = {u0, v1};
    return true;
}

bool SpriteRenderer::HidesCameraArea(const Camera& camera) const {
    if (Draw::ToSdl(color).a != 255) return false;
    ScreenQuadOut q;
    if (!ScreenQuad(camera, q) || !q.axisAligned) return false;
    const SDL_FPoint* px = q.corners;
    // Upright and unflipped only: the software renderer copies that as one rectangle, its corner and size
    // cut to whole pixels, and it is those pixels that must reach every edge.
    if (!(px[0].x < px[1].x && px[0].y < px[3].y && q.uv[0].x < q.uv[1].x && q.uv[0].y < q.uv[3].y)) return false;
    const int left = static_cast<int>(px[0].x), top = static_cast<int>(px[0].y);
    const int right = left + static_cast<int>(px[2].x - px[0].x), bottom = top + static_cast<int>(px[2].y - px[0].y);
    const SDL_Rect area = camera.PixelRect();
    if (left > area.x || top > area.y || right < area.x + area.w || bottom < area.y + area.h) return false;
    // Opacity is known once the pixels are made; this sprite is drawn this frame anyway.
    return q.texture->sdl() && q.texture->opaque();
}

void SpriteRenderer::Draw(const Camera& camera, SDL_Renderer* r) const {
    ScreenQuadOut q;
    if (!ScreenQuad(camera, q)) return;
    SDL_Texture* texture = q.texture->sdl();
    const SDL_Color tint = Draw::ToSdl(color);
    // Blending an opaque texel at full alpha gives the texel itself; copying it is the same pixels, cheaper.
    const bool copy = Camera::skipHidden && texture && q.axisAligned && tint.a == 255 && q.texture->opaque();
    if (copy) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    Draw::TexturedQuad(r, texture, q.corners, q.uv, tint);
    if (copy) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
}

}  // namespace engine
