/*
 * Clears and reads back an off-screen texture by making it the renderer's target for the length of
 * a TargetScope. The scope does nothing without a renderer, and its destructor puts the old target
 * and viewport back.
 */
#include "engine/render/RenderTarget.h"

#include "engine/core/Platform.h"
#include "engine/render/Draw.h"

namespace engine {

TargetScope::TargetScope(SDL_Texture* target) : r(Platform::renderer()), previous(nullptr), viewport{} {
    if (!r) return;
    previous = SDL_GetRenderTarget(r);
    SDL_RenderGetViewport(r, &viewport);
    SDL_SetRenderTarget(r, target);
}

TargetScope::~TargetScope() {
    if (!r) return;
    // The target goes back first, because switching targets replaces the viewport.
    SDL_SetRenderTarget(r, previous);
    SDL_RenderSetViewport(r, &viewport);
}

RenderTarget::RenderTarget(int w, int h) : texture(Texture::CreateTarget(w, h)) {}

void RenderTarget::Clear(Color color) {
    SDL_Renderer* r = Platform::renderer();
    if (!texture || !r) return;
    TargetScope scope(texture->sdl());
    const SDL_Color c = Draw::ToSdl(color);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
    SDL_RenderClear(r);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
}

ReadableTexture RenderTarget::ReadPixels() const {
    SDL_Renderer* r = Platform::renderer();
    if (!texture || !r) return {};
    TargetScope scope(texture->sdl());
    // The result is built before the scope ends, so ReadRenderer still finds this texture as the
    // target and takes its size.
    return ReadableTexture::ReadRenderer(r);
}

}  // namespace engine
