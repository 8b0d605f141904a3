#include "engine/ui/UISystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Draw.h"
#include "engine/render/FrameBinding.h"
#include "engine/render/Graphics.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {
namespace {
struct WalkState {
    float alpha = 1;
    bool blocks = true;
    Rect clip{0, 0, 0, 0};
};
FrameBinding binding;
int drawCallCount = 0;

Rect Intersect(Rect a, Rect b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

Rect Bounds(RectTransform* rt) {
    Vector2 c[4];
    rt->GetWorldCorners(c);
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (auto& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// Visits every graphic of a canvas tree in draw order; `self` says whether it is the mask's own graphic.
template <typename F>
void Walk(GameObject* go, WalkState st, const GameObject* root, F&& visit) {
    if (!go->activeSelf() || go->IsDestroying()) return;
    // Parents come first, so each rect brings its placement up to date from a current parent.
    if (auto* rt = RectTransform::Of(go)) rt->Sync();
    if (go != root)
        if (auto* c = go->GetComponent<Canvas>(); c && c->enabled() && c->overrideSorting) return;  // drawn as a root
    if (auto* g = go->GetComponent<CanvasGroup>(); g && g->enabled()) {
        if (g->ignoreParentGroups) {
            st.alpha = g->alpha;
            st.blocks = g->blocksRaycasts;
        } else {
            st.alpha *= g->alpha;
            st.blocks = st.blocks && g->blocksRaycasts;
        }
    }
    bool maskHere = false, showMask = true;
    if (auto* m = go->GetComponent<Mask>(); m && m->enabled()) {
        if (auto* rt = RectTransform::Of(go)) {
            st.clip = Intersect(st.clip, Bounds(rt));
            maskHere = true;
            showMask = m->showMaskGraphic;
        }
    }
    for (auto& c : go->Components())
        if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->enabled() && !g->IsDestroying())
            visit(*g, st, maskHere && !showMask);
    for (int i = 0; i < go->childCount(); ++i) Walk(go->GetChild(i), st, root, visit);
}

WalkState RootState() { return {1, true, {0, 0, ReferenceCanvas::width, ReferenceCanvas::height}}; }

template <typename F>
void VisitLayout(GameObject* go, F&& f) {
    if (!go->activeSelf() || go->IsDestroying()) return;
    for (auto& c : go->Components())
        if (auto* l = dynamic_cast<LayoutGroup*>(c.get()); l && l->enabled()) f(*l);
    for (int i = 0; i < go->childCount(); ++i) VisitLayout(go->GetChild(i), f);
}
}  // namespace

void UISystem::EnsureBound() {
    if (binding.Ensure({{FramePhase::Input, [] { EventSystem::Process(); }}})) EventSystem::Reset();
    Graphics::SetPass("ui", 100, [](SDL_Renderer* r) { Draw(r); });
}

std::vector<Canvas*> UISystem::RootCanvases() {
    std::vector<Canvas*> out;
    for (Canvas* c : SceneManager::FindObjectsOfType<Canvas>())
        if (c->isActiveAndEnabled() && c->isRootCanvas()) out.push_back(c);
    std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

void UISystem::Layout() {
    for (Canvas* c : RootCanvases()) VisitLayout(c->gameObject, [](LayoutGroup& l) { l.ApplyLayout(); });
}

void UISystem::Draw(SDL_Renderer* r) {
    Layout();
    drawCallCount = 0;
    UIDrawContext ctx;
    ctx.renderer = r;
    for (Canvas* c : RootCanvases())
        Walk(c->gameObject, RootState(), c->gameObject, [&](Graphic& g, const WalkState& st, bool hidden) {
            if (hidden || st.alpha <= 0 || st.clip.width <= 0 || st.clip.height <= 0) return;
            const SDL_FPoint a = ReferenceCanvas::CanvasToScreen({st.clip.x, st.clip.y + st.clip.height});
            const SDL_FPoint b = ReferenceCanvas::CanvasToScreen({st.clip.x + st.clip.width, st.clip.y});
            const SDL_Rect clip{static_cast<int>(std::lround(a.x)), static_cast<int>(std::lround(a.y)),
                                static_cast<int>(std::lround(b.x) - std::lround(a.x)),
                                static_cast<int>(std::lround(b.y) - std::lround(a.y))};
            SDL_RenderSetClipRect(r, &clip);
            ctx.alpha = st.alpha;
            g.DrawUI(ctx);
            ++drawCallCount;
        });
    SDL_RenderSetClipRect(r, nullptr);
}

std::vector<UISystem::Hit> UISystem::RaycastAll(Vector2 p) {
    std::vector<Hit> hits;
    for (Canvas* c : RootCanvases())
        Walk(c->gameObject, RootState(), c->gameObject, [&](Graphic& g, const WalkState& st, bool) {
            if (!st.blocks || !g.raycastTarget || !g.HitTest(p)) return;
            if (!st.clip.Contains(p)) {
                bool ignore = false;
                for (auto& comp : g.gameObject->Components())
                    if (auto* f = dynamic_cast<IRaycastFilter*>(comp.get()); f && comp->enabled() && f->IgnoresMasks())
                        ignore = true;
                if (!ignore) return;
            }
            hits.push_back({&g, g.gameObject});
        });
    std::reverse(hits.begin(), hits.end());
    return hits;
}

bool UISystem::GroupsAllowInteraction(const GameObject* go) {
    for (const GameObject* g = go; g; g = g->parent()) {
        for (CanvasGroup* cg : g->GetComponents<CanvasGroup>()) {
            if (!cg->enabled()) continue;
            if (!cg->interactable) return false;
            if (cg->ignoreParentGroups) return true;
        }
    }
    return true;
}

int UISystem::drawCalls() { return drawCallCount; }

}  // namespace engine
