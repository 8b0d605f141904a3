/*
 * Runs the drawing half of each frame: the render phase calls RenderFrame, which draws the bars,
 * the cameras and then the passes, and the present phase calls PresentFrame, which serves queued
 * screenshots before showing the picture. Passes, the capture queue and the frame count live in
 * one static state, which both classes here use through S(). Pass registration and capture
 * requests bind the frame steps themselves.
 */
#include "engine/render/Graphics.h"

#include <algorithm>
#include <map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/Draw.h"
#include "engine/render/FrameBinding.h"

namespace engine {
namespace {
struct Pass {
    int order;
    std::function<void(SDL_Renderer*)> fn;
};
struct State {
    FrameBinding binding;
    std::map<std::string, Pass> passes;
    std::vector<Screenshot::Callback> captures;
    int frames = 0;
};
State& S() {
    static State s;
    return s;
}
}  // namespace

// A true result from Ensure starts a new count and drops the queued captures, while registered
// passes stay.
void Graphics::EnsureBound() {
    if (S().binding.Ensure({{FramePhase::Render, [] { RenderFrame(); }}, {FramePhase::Present, [] { PresentFrame(); }}})) {
        S().captures.clear();
        S().frames = 0;
    }
}

// Keyed by name, so setting the same name again replaces both its order and its function.
void Graphics::SetPass(const std::string& name, int order, std::function<void(SDL_Renderer*)> pass) {
    S().passes[name] = {order, std::move(pass)};
    EnsureBound();
}

void Graphics::RemovePass(const std::string& name) { S().passes.erase(name); }

int Graphics::framesRendered() { return S().frames; }

void Graphics::RenderFrame() {
    SDL_Renderer* r = Platform::renderer();
    if (!r) return;
    SDL_SetRenderTarget(r, nullptr);
    SDL_RenderSetViewport(r, nullptr);
    SDL_RenderSetClipRect(r, nullptr);
    auto cameras = SceneManager::FindObjectsOfType<Camera>();
    std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    // Bars only show where no camera paints.
    const bool painted = Camera::skipHidden && std::any_of(cameras.begin(), cameras.end(), [](Camera* c) { return c->FillsWindow(); });
    if (!painted) {
        const SDL_Color bars = Draw::ToSdl(letterboxColor);
        SDL_SetRenderDrawColor(r, bars.r, bars.g, bars.b, 255);
        SDL_RenderClear(r);
    }
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);

    for (Camera* c : cameras)
        if (c->isActiveAndEnabled()) c->Render();

    // The map iterates by name and the sort is stable, so passes of equal order draw
    // alphabetically. The list points into the map, whose nodes do not move on insertion: a pass
    // added while drawing first runs next frame.
    std::vector<const Pass*> passes;
    for (auto& [name, p] : S().passes) passes.push_back(&p);
    std::stable_sort(passes.begin(), passes.end(), [](const Pass* a, const Pass* b) { return a->order < b->order; });
    for (const Pass* p : passes) {
        // Reset before each pass, since a camera or an earlier pass may have left its own viewport
        // or clip.
        SDL_RenderSetViewport(r, nullptr);
        SDL_RenderSetClipRect(r, nullptr);
        p->fn(r);
    }
    SDL_RenderSetClipRect(r, nullptr);
    ++S().frames;
}

void Graphics::PresentFrame() {
    // Must come before the present, after which SDL no longer guarantees the contents of the back
    // buffer.
    Screenshot::RunPending();
    if (present && Platform::renderer()) SDL_RenderPresent(Platform::renderer());
}

void Screenshot::Capture(Callback done) {
    // Binding comes first because it may clear the queue, which would lose a request already
    // added.
    Graphics::EnsureBound();
    S().captures.push_back(std::move(done));
}

void Screenshot::CaptureToFile(const std::string& path, std::function<void(bool)> done) {
    // Path and callback are captured by value because this runs later, at the end of the frame.
    // Without a renderer the image is empty, SavePNG fails and done receives false.
    Capture([path, done](const ReadableTexture& img) {
        const bool ok = img.SavePNG(path);
        if (ok) Log::Info("Screenshot saved to " + Log::Escape(path));
        if (done) done(ok);
    });
}

ReadableTexture Screenshot::CaptureNow() {
    SDL_Renderer* r = Platform::renderer();
    if (!r) return {};
    SDL_Texture* old = SDL_GetRenderTarget(r);
    SDL_SetRenderTarget(r, nullptr);
    const SDL_Rect area = ReferenceCanvas::Viewport();
    ReadableTexture img = ReadableTexture::ReadRenderer(r, &area);
    SDL_SetRenderTarget(r, old);
    return img;
}

void Screenshot::RunPending() {
    if (S().captures.empty()) return;
    // The queue is emptied before the callbacks run, so one that asks for another capture gets it
    // on a later run and does not change the list being walked.
    auto pending = std::move(S().captures);
    S().captures.clear();
    const ReadableTexture img = CaptureNow();
    for (auto& cb : pending) cb(img);
}

}  // namespace engine
