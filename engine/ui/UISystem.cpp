/*
 * Lays out, draws and hit-tests the canvases of the loaded scenes. RootCanvases gathers and sorts
 * the canvases that start a tree, and Walk goes through each tree handing down alpha, raycast
 * blocking and the mask clip. BuildFrame runs the layout groups first and then walks to fill the
 * shared batcher, which Submit sends to the renderer. RaycastAll uses the same walk, so hits
 * follow drawing order. EnsureBound hooks pointer handling into the input phase and Draw into the
 * "ui" pass.
 */
#include "engine/ui/UISystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/CachedCast.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Draw.h"
#include "engine/render/FrameBinding.h"
#include "engine/render/GeometryBatcher.h"
#include "engine/render/Graphics.h"
#include "engine/render/TextureAtlas.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {
namespace {
// What a node inherits from its ancestors. It is passed by value, so a group or mask affects its
// own subtree and not its siblings. The clip is in canvas units.
struct WalkState {
    float alpha = 1;
    bool blocks = true;
    Rect clip{0, 0, 0, 0};
};
FrameBinding binding;
int drawCallCount = 0;

GeometryBatcher& Batcher() {
    // Built on first use and then shared: BuildFrame fills it and Submit reads it.
    static GeometryBatcher batcher(&TextureAtlas::Shared());
    return batcher;
}

// What a component is to the UI walk, found with one table look-up per component instead of a
// dynamic_cast per role (failed casts dominated a frame of a thousand widgets).
struct Roles {
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    CanvasGroup* group = nullptr;
    Mask* mask = nullptr;
    LayoutGroup* layout = nullptr;
};
Roles RolesOf(Component* c) {
    const auto [graphic, canvas, group, mask, layout] = CachedCasts<Graphic, Canvas, CanvasGroup, Mask, LayoutGroup>(c);
    return {graphic, canvas, group, mask, layout};
}

Rect Intersect(Rect a, Rect b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    // Rects that do not meet give a size of 0, not a negative one: 0 to 10 and 20 to 30 give x 20,
    // width 0. BuildFrame skips graphics with such a clip.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// The upright box around the four corners, so a rotated mask clips to that box and not to its
// tilted outline.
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
    // The first live component of each role counts, as GetComponent would find it.
    Canvas* canvas = nullptr;
    CanvasGroup* group = nullptr;
    Mask* mask = nullptr;
    bool anyGraphic = false;
    for (auto& c : go->Components()) {
        if (c->IsDestroying()) continue;
        const Roles r = RolesOf(c.get());
        if (!canvas) canvas = r.canvas;
        if (!group) group = r.group;
        if (!mask) mask = r.mask;
        anyGraphic = anyGraphic || r.graphic;
    }
    if (go != root && canvas && canvas->enabled() && canvas->overrideSorting) return;  // drawn as a root
    if (group && group->enabled()) {
        if (group->ignoreParentGroups) {
            // Replaces what was inherited instead of combining with it. Under a parent at 0.5, a
            // group at 0.5 shows at 0.25, or at 0.5 when it ignores parents.
            st.alpha = group->alpha;
            st.blocks = group->blocksRaycasts;
        } else {
            st.alpha *= group->alpha;
            st.blocks = st.blocks && group->blocksRaycasts;
        }
    }
    bool maskHere = false, showMask = true;
    if (mask && mask->enabled()) {
        if (auto* rt = RectTransform::Of(go)) {
            st.clip = Intersect(st.clip, Bounds(rt));
            maskHere = true;
            showMask = mask->showMaskGraphic;
        }
    }
    // A second pass, because a group or mask may be listed after the graphic it affects; the state
    // must be complete before anything is visited.
    if (anyGraphic)
        for (auto& c : go->Components())
            if (auto* g = RolesOf(c.get()).graphic; g && g->enabled() && !g->IsDestroying()) visit(*g, st, maskHere && !showMask);
    // Children come after their parent's graphics and in sibling order, so later ones are drawn on
    // top.
    for (int i = 0; i < go->childCount(); ++i) Walk(go->GetChild(i), st, root, visit);
}

WalkState RootState() { return {1, true, {0, 0, ReferenceCanvas::width, ReferenceCanvas::height}}; }

template <typename F>
void VisitLayout(GameObject* go, F&& f) {
    // An inactive or dying object cuts off its whole subtree. Outer groups are visited before
    // those nested inside them.
    if (!go->activeSelf() || go->IsDestroying()) return;
    for (auto& c : go->Components())
        if (auto* l = RolesOf(c.get()).layout; l && l->enabled()) f(*l);
    for (int i = 0; i < go->childCount(); ++i) VisitLayout(go->GetChild(i), f);
}

// Every canvas in the active part of the loaded scenes, in tree order.
void CollectCanvases(GameObject* go, std::vector<Canvas*>& out) {
    if (!go->activeSelf()) return;
    for (auto& c : go->Components())
        if (auto* canvas = RolesOf(c.get()).canvas; canvas && !c->IsDestroying()) out.push_back(canvas);
    for (int i = 0; i < go->childCount(); ++i) CollectCanvases(go->GetChild(i), out);
}

void LayoutCanvases(const std::vector<Canvas*>& canvases) {
    for (Canvas* c : canvases) VisitLayout(c->gameObject, [](LayoutGroup& l) { l.ApplyLayout(); });
}
}  // namespace

void UISystem::EnsureBound() {
    if (binding.Ensure({{FramePhase::Input, [] { EventSystem::Process(); }}})) EventSystem::Reset();
    Graphics::SetPass("ui", 100, [](SDL_Renderer* r) { Draw(r); });
}

std::vector<Canvas*> UISystem::RootCanvases() {
    std::vector<Canvas*> all, out;
    for (Scene* s : SceneManager::LoadedScenes())
        for (GameObject* root : s->GetRootGameObjects()) CollectCanvases(root, all);
    for (Canvas* c : all)
        if (c->isActiveAndEnabled() && c->isRootCanvas()) out.push_back(c);
    // Stable, so canvases with equal sortingOrder keep their tree order and do not swap between
    // frames.
    std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

void UISystem::Layout() { LayoutCanvases(RootCanvases()); }

void UISystem::Draw(SDL_Renderer* r) {
    BuildFrame();
    Submit(r);
}

void UISystem::BuildFrame() {
    const auto canvases = RootCanvases();
    // Must come before the walk, so the graphics are drawn at the places the layout groups have
    // just given them.
    LayoutCanvases(canvases);
    GeometryBatcher& batch = Batcher();
    TextureAtlas::Shared();  // a new renderer starts a fresh atlas before any text asks for room
    batch.Clear();
    UIDrawContext ctx;
    ctx.batch = &batch;
    ctx.viewport = ReferenceCanvas::Viewport();
    for (Canvas* c : canvases)
        Walk(c->gameObject, RootState(), c->gameObject, [&](Graphic& g, const WalkState& st, bool hidden) {
            if (hidden || st.alpha <= 0 || st.clip.width <= 0 || st.clip.height <= 0) return;
            const SDL_FPoint a = ctx.ToScreen({st.clip.x, st.clip.y + st.clip.height});
            const SDL_FPoint b = ctx.ToScreen({st.clip.x + st.clip.width, st.clip.y});
            // The size is the difference of the rounded edges, so clips that share an edge meet
            // exactly. Edges at 10.4 and 20.6 become 10 and 21, a width of 11, where rounding 10.2
            // would give 10.
            const SDL_Rect clip{static_cast<int>(std::lround(a.x)), static_cast<int>(std::lround(a.y)),
                                static_cast<int>(std::lround(b.x) - std::lround(a.x)),
                                static_cast<int>(std::lround(b.y) - std::lround(a.y))};
            batch.SetClip(&clip);
            // ctx is shared by all graphics of the frame, so alpha is set again before each one
            // draws, as is the clip.
            ctx.alpha = st.alpha;
            g.DrawUI(ctx);
        });
    drawCallCount = batch.batchCount();
}

void UISystem::Submit(SDL_Renderer* r) { Batcher().Submit(r); }

const GeometryBatcher& UISystem::batcher() { return Batcher(); }

// Returns every graphic under the point, frontmost first. Unlike drawing, it skips neither zero
// alpha nor a hidden mask graphic, so an invisible graphic can still take the pointer.
std::vector<UISystem::Hit> UISystem::RaycastAll(Vector2 p) {
    std::vector<Hit> hits;
    for (Canvas* c : RootCanvases())
        Walk(c->gameObject, RootState(), c->gameObject, [&](Graphic& g, const WalkState& st, bool) {
            if (!st.blocks || !g.raycastTarget || !g.HitTest(p)) return;
            // Outside the mask a graphic is not hit, unless an enabled filter on the same object
            // says it ignores masks.
            if (!st.clip.Contains(p)) {
                bool ignore = false;
                for (auto& comp : g.gameObject->Components())
                    if (auto* f = dynamic_cast<IRaycastFilter*>(comp.get()); f && comp->enabled() && f->IgnoresMasks())
                        ignore = true;
                if (!ignore) return;
            }
            hits.push_back({&g, g.gameObject});
        });
    // The walk runs from back to front, so reversing puts the topmost graphic first.
    std::reverse(hits.begin(), hits.end());
    return hits;
}

// Climbs from the object to its root. One enabled group that is not interactable refuses; an
// interactable one that ignores its parents allows it at once, even inside a disabled panel. With
// no groups the answer is true.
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
