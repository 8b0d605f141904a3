/*
 * Converts between world units and pixels for an orthographic view, and draws or picks the sprites
 * in it. PixelRect chooses the area, a valid target texture or the letterboxed screen, and the
 * conversions, aspect and Render all build on it. Visible filters and sorts the sprites; Render
 * walks that list forwards and OverlapPoint backwards, so picking agrees with what was painted.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Platform.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Draw.h"
#include "engine/render/Graphics.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

// Installs the frame hooks, so a scene with a camera is drawn without further setup.
void Camera::Awake() { Graphics::EnsureBound(); }
void Camera::OnDestroy() {}

// Inactive cameras are passed over for the fallback as well as the tag, so the result is null when
// none is active.
Camera* Camera::main() {
    Camera* first = nullptr;
    for (Camera* c : SceneManager::FindObjectsOfType<Camera>()) {
        if (!c->isActiveAndEnabled()) continue;
        if (c->gameObject->tag == "MainCamera") return c;
        if (!first) first = c;
    }
    return first;
}

SDL_Rect Camera::PixelRect() const {
    if (targetTexture && targetTexture->valid()) return {0, 0, targetTexture->width(), targetTexture->height()};
    return ReferenceCanvas::Viewport();
}

// Graphics::RenderFrame skips its own clear on this answer. A 1080x960 window with the default
// canvas has an area starting at x 270, so the bars still need painting and this is false.
bool Camera::FillsWindow() const {
    if (!clearBackground || (targetTexture && targetTexture->valid()) || !isActiveAndEnabled()) return false;
    int w = 0, h = 0;
    Platform::OutputSize(&w, &h);
    const SDL_Rect area = PixelRect();
    return area.x <= 0 && area.y <= 0 && area.x + area.w >= w && area.y + area.h >= h;
}

float Camera::aspect() const {
    const SDL_Rect r = PixelRect();
    return r.h > 0 ? static_cast<float>(r.w) / static_cast<float>(r.h) : 1;
}

// Pixels per unit is the area's height over the visible height: 960 pixels at size 5 give 96, so a
// point 96 pixels right of the centre is 1 unit right of the camera. Screen y grows downwards,
// hence the subtraction.
Vector3 Camera::ScreenToWorldPoint(Vector2 screen) const {
    const SDL_Rect r = PixelRect();
    const float ppu = static_cast<float>(r.h) / (2 * orthographicSize);
    const Vector3 p = transform()->position();
    const float cx = static_cast<float>(r.x) + static_cast<float>(r.w) / 2;
    const float cy = static_cast<float>(r.y) + static_cast<float>(r.h) / 2;
    return {p.x + (screen.x - cx) / ppu, p.y - (screen.y - cy) / ppu, 0};
}

// The inverse of ScreenToWorldPoint for x and y; both must use the same scale and centre.
Vector2 Camera::WorldToScreenPoint(Vector3 world) const {
    const SDL_Rect r = PixelRect();
    const float ppu = static_cast<float>(r.h) / (2 * orthographicSize);
    const Vector3 p = transform()->position();
    const float cx = static_cast<float>(r.x) + static_cast<float>(r.w) / 2;
    const float cy = static_cast<float>(r.y) + static_cast<float>(r.h) / 2;
    return {cx + (world.x - p.x) * ppu, cy - (world.y - p.y) * ppu};
}

namespace {
std::vector<SpriteRenderer*> Visible(const Camera& cam) {
    std::vector<SpriteRenderer*> out;
    // Masking the layer with 31 keeps the shift within the int: layer 33 tests bit 1.
    for (SpriteRenderer* s : SceneManager::FindObjectsOfType<SpriteRenderer>())
        if (s->isActiveAndEnabled() && s->sprite && (cam.cullingMask & (1 << (s->gameObject->layer & 31))))
            out.push_back(s);
    // Stable: equal keys keep tree order, so later objects draw on top.
    std::stable_sort(out.begin(), out.end(), [](const SpriteRenderer* a, const SpriteRenderer* b) {
        if (a->sortingLayer != b->sortingLayer) return a->sortingLayer < b->sortingLayer;
        return a->sortingOrder < b->sortingOrder;
    });
    return out;
}
}  // namespace

SpriteRenderer* Camera::OverlapPoint(Vector2 world) const {
    auto all = Visible(*this);
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if ((*it)->ContainsWorldPoint(world)) return *it;
    return nullptr;
}

void Camera::Render() {
    SDL_Renderer* r = Platform::renderer();
    if (!r) return;
    std::unique_ptr<TargetScope> scope;
    // The scope is declared outside the condition so that it lives until all drawing below is
    // done.
    if (targetTexture && targetTexture->valid()) scope = std::make_unique<TargetScope>(targetTexture->GetTexture()->sdl());
    SDL_RenderSetViewport(r, nullptr);
    const SDL_Rect area = PixelRect();
    const auto sprites = Visible(*this);
    // The last sprite that hides the whole rectangle (the loading screen's sky) is where drawing starts:
    // the clear and every sprite before it would be painted over.
    std::size_t first = 0;
    bool hidden = false;
    // Searches from the top down and stops at the first cover: if sprite 2 of five hides the area,
    // drawing starts at 2, and sprites 0 and 1 are skipped.
    if (skipHidden)
        for (std::size_t i = sprites.size(); i-- > 0 && !hidden;)
            if (sprites[i]->HidesCameraArea(*this)) first = i, hidden = true;
    if (clearBackground && !hidden) {
        const SDL_Color c = Draw::ToSdl(backgroundColor);
        // Without blending, a translucent background replaces the old pixels instead of mixing
        // with them.
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
        // A filled rectangle, because SDL_RenderClear ignores clip and viewport and would wipe the
        // bars and other cameras' areas too.
        SDL_RenderFillRect(r, &area);
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    }
    // Keeps sprites that reach past the area off the letterbox bars.
    SDL_RenderSetClipRect(r, &area);
    for (std::size_t i = first; i < sprites.size(); ++i) sprites[i]->Draw(*this, r);
    SDL_RenderSetClipRect(r, nullptr);
}

}  // namespace engine
