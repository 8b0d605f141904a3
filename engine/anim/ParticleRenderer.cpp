/*
 * Turns particles into textured or flat squares on screen by one of two routes. Systems without a
 * ParticleRenderer beside them go through DrawWorld, a render pass that places them with the main
 * camera; the others are drawn by DrawUI, which places them through the RectTransform and hands
 * them to the canvas's batch. Both routes share Corners for the geometry and SpriteUv for the
 * texture part, and both only read the particles that ParticleSystem keeps.
 */
#include "engine/anim/ParticleRenderer.h"

#include <array>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/Draw.h"
#include "engine/render/GeometryBatcher.h"
#include "engine/render/Graphics.h"

namespace engine {
namespace {

// The sprite's part of its texture (none for a flat square); true when there is a sprite.
bool SpriteUv(const Sprite* sprite, SDL_FPoint uv[4]) {
    if (!sprite || !sprite->texture) return false;
    const float tw = static_cast<float>(sprite->texture->width()), th = static_cast<float>(sprite->texture->height());
    const Rect& s = sprite->rect;
    // Pixels become fractions of the texture: a rect at x 16, 16 wide, in a 64 pixel texture spans
    // u 0.25 to 0.5. The order of the corners must match Corners.
    uv[0] = {s.x / tw, s.y / th};
    uv[1] = {(s.x + s.width) / tw, s.y / th};
    uv[2] = {(s.x + s.width) / tw, (s.y + s.height) / th};
    uv[3] = {s.x / tw, (s.y + s.height) / th};
    return true;
}

void Quad(SDL_Renderer* r, const Sprite* sprite, const SDL_FPoint px[4], SDL_Color c) {
    SDL_FPoint uv[4];
    if (SpriteUv(sprite, uv)) Draw::TexturedQuad(r, sprite->texture->sdl(), px, uv, c);
    else Draw::FilledQuad(r, px, c);
}

// A particle's square in its system's local units: top left, top right, bottom right, bottom left.
std::array<Vector2, 4> Corners(const ParticleSystem::Particle& p) {
    const float h = p.size / 2;
    return {Vector2{p.position.x - h, p.position.y + h}, Vector2{p.position.x + h, p.position.y + h},
            Vector2{p.position.x + h, p.position.y - h}, Vector2{p.position.x - h, p.position.y - h}};
}

void DrawWorld(SDL_Renderer* r) {
    Camera* cam = Camera::main();
    if (!cam) return;
    for (ParticleSystem* ps : SceneManager::FindObjectsOfType<ParticleSystem>()) {
        // A system with a ParticleRenderer is left to DrawUI; without this test it could be drawn
        // twice.
        if (!ps->isActiveAndEnabled() || ps->GetComponent<ParticleRenderer>()) continue;
        Transform* t = ps->transform();
        for (const auto& p : ps->Particles()) {
            const auto local = Corners(p);
            SDL_FPoint px[4];
            for (int i = 0; i < 4; ++i) {
                const Vector2 s = cam->WorldToScreenPoint(Vector3(t->TransformPoint(local[i])));
                px[i] = {s.x, s.y};
            }
            Quad(r, ps->sprite.get(), px, Draw::ToSdl(ps->ColorOf(p)));
        }
    }
}
}  // namespace

void ParticleRenderer::EnsureWorldPass() { Graphics::SetPass("world-particles", 50, DrawWorld); }

void ParticleRenderer::DrawUI(const UIDrawContext& ctx) {
    auto* ps = GetComponent<ParticleSystem>();
    auto* rt = rectTransform();
    if (!ps || !rt) return;
    for (const auto& p : ps->Particles()) {
        const auto local = Corners(p);
        SDL_FPoint px[4];
        for (int i = 0; i < 4; ++i) px[i] = ctx.ToScreen(rt->LocalToCanvas(local[i]));
        SDL_FPoint uv[4];
        // uv is filled only when there is a sprite, so both it and the texture are passed as null
        // otherwise.
        const bool textured = SpriteUv(ps->sprite.get(), uv);
        if (ctx.batch)
            ctx.batch->Quad(textured ? ps->sprite->texture->sdl() : nullptr, px, textured ? uv : nullptr,
                            Final(ctx, ps->ColorOf(p) * stateTint * color));
    }
}

}  // namespace engine
