// A screen of 1,000 widgets: the UI's own work of a frame, timed apart from the rasteriser, and the
// whole frame, each also as a share of a 60 Hz frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "Verdict.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/render/GeometryBatcher.h"
#include "engine/render/Graphics.h"
#include "engine/render/ReadableTexture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

namespace {
using namespace engine;

// 250 grid cells of four widgets each (background image, button, label, icon): 1,000 widgets on the
// software renderer, headless.
struct Screen {
    Runtime runtime;
    GridLayoutGroup* grid = nullptr;
    std::vector<Text*> labels;

    Screen() {
        SceneManager::ClearRegistry();
        SceneManager::Register("Bench", [](Scene&) {});
        SceneManager::LoadSceneNow(0);
        GameObject* canvas = CreateGameObject("Canvas");
        canvas->AddComponent<Canvas>();
        GameObject* gridObject = canvas->CreateChild("Grid");
        RectTransform::Ensure(gridObject)->Stretch();
        grid = gridObject->AddComponent<GridLayoutGroup>();
        grid->cellSize = {52, 36};
        grid->spacing = {2, 2};
        grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
        grid->constraintCount = 10;
        for (int i = 0; i < 250; ++i) {
            GameObject* cell = gridObject->CreateChild("Cell");
            auto* bg = cell->AddComponent<Image>();
            bg->color = {0.2f + 0.003f * static_cast<float>(i), 0.4f, 0.6f, 1};
            cell->AddComponent<Button>()->onClick.AddListener([] {});
            GameObject* icon = cell->CreateChild("Icon");
            auto* iconRt = RectTransform::Ensure(icon);
            iconRt->anchorMin = iconRt->anchorMax = {0, 0.5f};
            iconRt->anchoredPosition = {8, 0};
            iconRt->sizeDelta = {12, 12};
            icon->AddComponent<Image>()->color = Color::White();
            GameObject* label = cell->CreateChild("Label");
            RectTransform::Ensure(label)->Stretch();
            auto* t = label->AddComponent<Text>();
            t->text = std::to_string(i);
            t->fontSize = 16;
            t->alignment = TextAnchor::MiddleRight;
            t->raycastTarget = false;
            labels.push_back(t);
        }
        runtime.Tick(1.0f / 60);  // the first layout and text pictures
    }
    ~Screen() { SceneManager::ClearRegistry(); }

    int TextRebuilds() const {
        int n = 0;
        for (const Text* t : labels) n += t->rebuilds;
        return n;
    }
};

bool Headless() {
    static const bool ok = [] {
        Log::SetStderr(false);
        Graphics::present = false;
        return Platform::Init({.headless = true});
    }();
    return ok;
}

// A frame at 60 Hz; every figure below is also given as its share of one.
constexpr double FRAME_SECONDS = 1.0 / 60;
// "A few dozen" draw calls for the whole screen; the unbatched screen made 750.
constexpr int DRAW_CALL_LIMIT = 36;

// The time per iteration as a share of a 60 Hz frame, in percent.
class FrameShare {
public:
    FrameShare() : start(std::chrono::steady_clock::now()) {}
    // With a goal, also the verdict line of `job`.
    void Report(benchmark::State& state, const std::string& job = "", double goalPercent = 0) const {
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const double percent = 100.0 * s / static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations())) / FRAME_SECONDS;
        state.counters["of16.7ms%"] = percent;
        if (goalPercent > 0) Verdict::Record(job + " (share of a 16.7 ms frame)", percent, goalPercent, "%");
    }

private:
    std::chrono::steady_clock::time_point start;
};

// Every label and the grid's cell size change: a full layout and 250 new text pictures.
void ChangeEverything(Screen& screen, int frame) {
    for (size_t i = 0; i < screen.labels.size(); ++i) screen.labels[i]->text = std::to_string(frame * 1000 + static_cast<int>(i));
    screen.grid->cellSize = {52.0f + static_cast<float>(frame % 2), 36};
}

// What was timed must be the work asked for: the rebuilds and layouts the case implies, the screen in
// a few dozen calls, and the batched screen the same pixels as one call a shape.
bool Verify(benchmark::State& state, Screen& screen, int rebuilds, int layouts, double wantRebuilds, double wantLayouts) {
    const auto n = static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    const double r = (screen.TextRebuilds() - rebuilds) / n, l = (screen.grid->layoutRuns - layouts) / n;
    state.counters["textRebuilds/frame"] = r;
    state.counters["layouts/frame"] = l;
    screen.runtime.Tick(1.0f / 60);
    const ReadableTexture batched = Screenshot::CaptureNow();
    const int calls = UISystem::drawCalls();
    state.counters["drawCalls"] = calls;
    GeometryBatcher::batching = false;
    screen.runtime.Tick(1.0f / 60);
    const ReadableTexture single = Screenshot::CaptureNow();
    const int unbatchedCalls = UISystem::drawCalls();
    GeometryBatcher::batching = true;
    state.counters["unbatchedDrawCalls"] = unbatchedCalls;
    if (r != wantRebuilds || l != wantLayouts) {
        state.SkipWithError("the frames did not rebuild and lay out what the case asks");
        return false;
    }
    if (calls > DRAW_CALL_LIMIT) {
        state.SkipWithError("the screen took more than a few dozen draw calls");
        return false;
    }
    if (batched.empty() || batched.data() != single.data()) {
        state.SkipWithError("the batched screen differs from the unbatched one");
        return false;
    }
    return true;
}

// The UI's own work of a frame: layout, tree walk, text pictures, batching; the renderer is not called.
void BM_UiWork(benchmark::State& state, bool changed) {
    if (!Headless()) {
        state.SkipWithError("no headless renderer");
        return;
    }
    Screen screen;
    int frame = 0;
    const int rebuildsBefore = screen.TextRebuilds(), layoutsBefore = screen.grid->layoutRuns;
    const FrameShare share;
    for (auto _ : state) {
        if (changed) ChangeEverything(screen, ++frame);
        UISystem::BuildFrame();
        benchmark::DoNotOptimize(UISystem::drawCalls());
    }
    share.Report(state, changed ? "UI work, every widget changed" : "UI work, nothing changed", changed ? 25 : 5);
    Verify(state, screen, rebuildsBefore, layoutsBefore, changed ? 250 : 0, changed ? 1 : 0);
}
BENCHMARK_CAPTURE(BM_UiWork, Unchanged, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_UiWork, Changed, true)->Unit(benchmark::kMillisecond);

// The rasteriser's share: the cleared screen and the built batches drawn by the software renderer.
void BM_UiRasteriser(benchmark::State& state) {
    if (!Headless()) {
        state.SkipWithError("no headless renderer");
        return;
    }
    Screen screen;
    SDL_Renderer* r = Platform::renderer();
    UISystem::BuildFrame();
    const FrameShare share;
    for (auto _ : state) {
        SDL_RenderClear(r);
        UISystem::Submit(r);
        SDL_RenderFlush(r);
    }
    share.Report(state);
    state.counters["drawCalls"] = UISystem::drawCalls();
}
BENCHMARK(BM_UiRasteriser)->Unit(benchmark::kMillisecond);

// Whole frames (input, update, layout, drawing, no present), as a player's frame costs.
void BM_UiFrame(benchmark::State& state, bool changed) {
    if (!Headless()) {
        state.SkipWithError("no headless renderer");
        return;
    }
    Screen screen;
    int frame = 0;
    const int rebuildsBefore = screen.TextRebuilds(), layoutsBefore = screen.grid->layoutRuns;
    const FrameShare share;
    for (auto _ : state) {
        if (changed) ChangeEverything(screen, ++frame);
        screen.runtime.Tick(1.0f / 60);
        benchmark::DoNotOptimize(UISystem::drawCalls());
    }
    share.Report(state);
    Verify(state, screen, rebuildsBefore, layoutsBefore, changed ? 250 : 0, changed ? 1 : 0);
}
BENCHMARK_CAPTURE(BM_UiFrame, Unchanged, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_UiFrame, Changed, true)->Unit(benchmark::kMillisecond);
}  // namespace
