#include "engine/render/GeometryBatcher.h"

#include "engine/render/TextureAtlas.h"

namespace engine {
namespace {
// Whether the corners (top left, top right, bottom right, bottom left, in any turn of 90 degrees)
// make an upright rectangle: the software renderer fills those as rectangles, textured or not.
bool Upright(const SDL_FPoint c[4]) {
    return (c[0].y == c[1].y && c[1].x == c[2].x && c[2].y == c[3].y && c[3].x == c[0].x) ||
           (c[0].x == c[1].x && c[1].y == c[2].y && c[2].x == c[3].x && c[3].y == c[0].y);
}
}  // namespace

void GeometryBatcher::Clear() {
    vertices.clear();
    indices.clear();
    batches.clear();
    clipped = false;
}

void GeometryBatcher::SetClip(const SDL_Rect* c) {
    clipped = c != nullptr;
    if (c) clip = *c;
}

GeometryBatcher::Batch& GeometryBatcher::Open(SDL_Texture* texture) {
    if (batching && !batches.empty()) {
        Batch& b = batches.back();
        if (b.texture == texture && b.clipped == clipped && (!clipped || SDL_RectEquals(&b.clip, &clip))) return b;
    }
    batches.push_back({texture, clipped, clip, static_cast<int>(vertices.size()), 0, static_cast<int>(indices.size()), 0});
    return batches.back();
}

void GeometryBatcher::Add(SDL_Texture* texture, const SDL_FPoint* points, const SDL_FPoint* uv, int count, SDL_Color color) {
    Batch& b = Open(texture);
    const int base = b.vertexCount;
    for (int i = 0; i < count; ++i) vertices.push_back({points[i], color, uv ? uv[i] : SDL_FPoint{0, 0}});
    // A fan from the first point: a quad becomes (0 1 2) (0 2 3), the pair the software renderer
    // recognises as a rectangle.
    for (int i = 1; i + 1 < count; ++i) indices.insert(indices.end(), {base, base + i, base + i + 1});
    b.vertexCount += count;
    b.indexCount += 3 * (count - 2);
}

void GeometryBatcher::Quad(SDL_Texture* texture, const SDL_FPoint corners[4], const SDL_FPoint uv[4], SDL_Color color) {
    if (color.a == 0) return;
    if (uv) {
        Add(texture, corners, uv, 4, color);
        return;
    }
    // A flat upright rectangle joins the page batch before it through the page's white texel (or any
    // page when the batch before is of another texture). With every vertex on that one texel the
    // software renderer fills it exactly as an untextured rectangle. After a flat batch it stays flat.
    const bool afterFlat = !batches.empty() && !batches.back().texture;
    if (atlas && !afterFlat && Upright(corners)) {
        SDL_FPoint white{};
        SDL_Texture* page = batches.empty() ? nullptr : batches.back().texture;
        if (!atlas->WhiteTexel(page, &white)) {
            page = atlas->FirstPage();
            if (!atlas->WhiteTexel(page, &white)) page = nullptr;
        }
        if (page) {
            const SDL_FPoint same[4] = {white, white, white, white};
            Add(page, corners, same, 4, color);
            return;
        }
    }
    Add(nullptr, corners, nullptr, 4, color);
}

void GeometryBatcher::Polygon(SDL_Texture* texture, const SDL_FPoint* points, const SDL_FPoint* uv, int count, SDL_Color color) {
    if (color.a == 0 || count < 3) return;
    Add(uv ? texture : nullptr, points, uv, count, color);
}

void GeometryBatcher::Submit(SDL_Renderer* r) {
    if (!r) return;
    bool first = true, nowClipped = false;
    SDL_Rect now{};
    for (const Batch& b : batches) {
        if (b.indexCount == 0) continue;
        if (first || b.clipped != nowClipped || (b.clipped && !SDL_RectEquals(&b.clip, &now))) {
            SDL_RenderSetClipRect(r, b.clipped ? &b.clip : nullptr);
            nowClipped = b.clipped;
            now = b.clip;
            first = false;
        }
        SDL_RenderGeometry(r, b.texture, vertices.data() + b.firstVertex, b.vertexCount, indices.data() + b.firstIndex,
                           b.indexCount);
    }
    SDL_RenderSetClipRect(r, nullptr);
}

}  // namespace engine
