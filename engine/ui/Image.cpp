/*
 * Draws sprites and plain textures as quads, or as one polygon around the centre for a partial
 * radial fill. Image::DrawUI settles the rectangle and the texture coordinates first, then trims
 * both together for a straight fill, so the picture is uncovered and not squeezed.
 * RawImage::DrawUI cuts its uvRect at whole numbers and draws each piece separately. Local y runs
 * up while v runs down the texture, so bottom edges pair with v1.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include <vector>

#include "engine/render/Draw.h"
#include "engine/render/GeometryBatcher.h"
#include "engine/render/SpriteLibrary.h"

namespace engine {

void Image::DrawUI(const UIDrawContext& ctx) {
    auto* rt = rectTransform();
    if (!rt) return;
    Rect r = rt->rect();
    SpritePtr s = sprite;
    // Only the local copy is swapped, so the sprite member keeps its value and is used as soon as
    // it has a texture.
    if (s && !s->texture) s = SpriteLibrary::Placeholder();
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;  // v from the top of the texture
    if (s) {
        const float tw = static_cast<float>(s->texture->width()), th = static_cast<float>(s->texture->height());
        u0 = s->rect.x / tw;
        u1 = (s->rect.x + s->rect.width) / tw;
        v0 = s->rect.y / th;
        v1 = (s->rect.y + s->rect.height) / th;
        if (preserveAspect && s->rect.width > 0 && s->rect.height > 0 && r.width > 0 && r.height > 0) {
            const float aspect = s->rect.width / s->rect.height;
            // The rectangle is too wide for the sprite: a square sprite in 200x100 gets w = 100,
            // and the spare 100 is split by the pivot, so pivot.x 0.5 moves it 50 to the right.
            if (r.width / r.height > aspect) {
                const float w = r.height * aspect;
                r.x += (r.width - w) * rt->pivot.x;
                r.width = w;
            } else {
                const float h = r.width / aspect;
                r.y += (r.height - h) * rt->pivot.y;
                r.height = h;
            }
        }
    }
    if (type == Type::Filled) {
        const float f = std::clamp(fillAmount, 0.0f, 1.0f);
        if (f <= 0) return;
        // A full circle needs no polygon and falls through to the plain quad below.
        if (fillMethod == FillMethod::Radial360 && f < 1) {
            DrawRadial(ctx, r, s ? s->texture->sdl() : nullptr, u0, v0, u1, v1);
            return;
        }
        if (fillMethod == FillMethod::Horizontal) {
            // At width 200 and fill 0.25, w is 50. Origin 0 keeps the left quarter of the picture;
            // the other origin moves x by 150 and keeps the right quarter.
            const float w = r.width * f, du = (u1 - u0) * f;
            if (fillOrigin == 0) {
                r.width = w;
                u1 = u0 + du;
            } else {
                r.x += r.width - w;
                r.width = w;
                u0 = u1 - du;
            }
        } else if (fillMethod == FillMethod::Vertical) {
            const float h = r.height * f, dv = (v1 - v0) * f;
            if (fillOrigin == 0) {
                r.height = h;
                // The part that stays is the bottom one, which ends at v1, so the top coordinate
                // moves down.
                v0 = v1 - dv;
            } else {
                r.y += r.height - h;
                r.height = h;
                v1 = v0 + dv;
            }
        }
    }
    const SDL_FPoint uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    DrawLocalQuad(ctx, r, s ? s->texture->sdl() : nullptr, s ? uv : nullptr, color);
}

void Image::DrawRadial(const UIDrawContext& ctx, Rect r, SDL_Texture* texture, float u0, float v0, float u1, float v1) {
    // The sweep is measured on the rect taken as a unit square, so a quarter always reaches a corner.
    const float start = static_cast<float>((fillOrigin % 4 + 4) % 4) * 90.0f - 90.0f;  // bottom, right, top, left
    // Angles grow counterclockwise because local y runs up.
    const float dir = fillClockwise ? -1.0f : 1.0f;
    const float sweep = std::clamp(fillAmount, 0.0f, 1.0f) * 360.0f;
    // Stretches the direction until its longer component is 0.5, which puts the point on the
    // border of the unit square: 0 degrees gives (1, 0.5), 45 degrees gives (1, 1).
    auto edge = [](float deg) {
        const float a = deg * Mathf::Deg2Rad, c = std::cos(a), sn = std::sin(a);
        const float t = 0.5f / std::max(std::abs(c), std::abs(sn));
        return Vector2{0.5f + c * t, 0.5f + sn * t};
    };
    std::vector<Vector2> unit{{0.5f, 0.5f}, edge(start)};
    std::vector<std::pair<float, Vector2>> corners;
    for (float c : {45.0f, 135.0f, 225.0f, 315.0f}) {
        // Degrees from the start to this corner in the sweep's direction; 720 keeps the fmod
        // argument positive. Clockwise from the bottom (start -90), the corner at 225 gives -315 +
        // 720 = 405, so 45.
        const float along = std::fmod((c - start) * dir + 720.0f, 360.0f);
        if (along > 0 && along < sweep) corners.push_back({along, edge(c)});
    }
    std::sort(corners.begin(), corners.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& c : corners) unit.push_back(c.second);
    // A quarter fill clockwise from the bottom thus has four points: centre, bottom middle, bottom
    // left corner, left middle.
    unit.push_back(edge(start + dir * sweep));
    auto* rt = rectTransform();
    std::vector<SDL_FPoint> px, uv;
    for (const Vector2& n : unit) {
        px.push_back(ctx.ToScreen(rt->LocalToCanvas({r.x + n.x * r.width, r.y + n.y * r.height})));
        uv.push_back({u0 + n.x * (u1 - u0), v1 - n.y * (v1 - v0)});
    }
    if (ctx.batch)
        ctx.batch->Polygon(texture, px.data(), texture ? uv.data() : nullptr, static_cast<int>(px.size()), Final(ctx, color * stateTint));
}

void Image::SetNativeSize() {
    if (auto* rt = rectTransform(); rt && sprite) rt->SetSize({sprite->rect.width, sprite->rect.height});
}

void RawImage::DrawUI(const UIDrawContext& ctx) {
    auto* rt = rectTransform();
    if (!rt) return;
    const Rect r = rt->rect();
    if (!texture) {
        DrawLocalQuad(ctx, r, nullptr, nullptr, color);
        return;
    }
    // Texture wrapping is not available on every renderer, so an offset rect is drawn in up to four
    // pieces cut at the texture's edges.
    const float ux0 = uvRect.x, uy0 = uvRect.y, ux1 = uvRect.x + uvRect.width, uy1 = uvRect.y + uvRect.height;
    if (uvRect.width <= 0 || uvRect.height <= 0) return;
    // Splits a range at whole numbers: 0.75 to 1.5 becomes 0.75 to 1 and 1 to 1.5. The small
    // tolerance stops rounding from adding a sliver at the end.
    auto pieces = [](float a, float b) {
        std::vector<std::pair<float, float>> out;
        float s = a;
        while (s < b - 1e-6f) {
            const float e = std::min(b, std::floor(s) + 1);
            out.push_back({s, e});
            s = e;
        }
        return out;
    };
    for (auto [xa, xb] : pieces(ux0, ux1))
        for (auto [ya, yb] : pieces(uy0, uy1)) {
            // The whole part of the lower end is taken off both ends, so 1 to 1.5 reads 0 to 0.5,
            // while 0.75 to 1 keeps its end at 1 and does not wrap to 0.
            const float bx = std::floor(xa), by = std::floor(ya);
            const Rect local{r.x + (xa - ux0) / uvRect.width * r.width, r.y + (ya - uy0) / uvRect.height * r.height,
                             (xb - xa) / uvRect.width * r.width, (yb - ya) / uvRect.height * r.height};
            const float u0 = xa - bx, u1 = xb - bx;
            const float v0 = 1 - (yb - by), v1 = 1 - (ya - by);  // uv y up, texture rows down
            const SDL_FPoint uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
            DrawLocalQuad(ctx, local, texture->sdl(), uv, color);
        }
}

}  // namespace engine
