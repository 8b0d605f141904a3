#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Graphics.h"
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

// Every label and the grid's cell size change each frame: a full layout and 250 new text pictures.
void BM_UiFrameEverythingChanged(benchmark::State& state) {
    if (!Headless()) {
        state.SkipWithError("no headless renderer");
        return;
    }
    Screen screen;
    int frame = 0;
    const int rebuildsBefore = screen.TextRebuilds(), layoutsBefore = screen.grid->layoutRuns;
    for (auto _ : state) {
        ++frame;
        for (size_t i = 0; i < screen.labels.size(); ++i) screen.labels[i]->text = std::to_string(frame * 1000 + static_cast<int>(i));
        screen.grid->cellSize = {52.0f + static_cast<float>(frame % 2), 36};
        screen.runtime.Tick(1.0f / 60);
        benchmark::DoNotOptimize(UISystem::drawCalls());
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["textRebuilds/frame"] = (screen.TextRebuilds() - rebuildsBefore) / n;
    state.counters["layouts/frame"] = (screen.grid->layoutRuns - layoutsBefore) / n;
    state.counters["drawCalls"] = UISystem::drawCalls();
}
BENCHMARK(BM_UiFrameEverythingChanged)->Unit(benchmark::kMillisecond);

// The same screen with nothing changed: layout and text pictures come from their caches.
void BM_UiFrameNothingChanged(benchmark::State& state) {
    if (!Headless()) {
        state.SkipWithError("no headless renderer");
        return;
    }
    Screen screen;
    const int rebuildsBefore = screen.TextRebuilds(), layoutsBefore = screen.grid->layoutRuns;
    for (auto _ : state) {
        screen.runtime.Tick(1.0f / 60);
        benchmark::DoNotOptimize(UISystem::drawCalls());
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["textRebuilds/frame"] = (screen.TextRebuilds() - rebuildsBefore) / n;
    state.counters["layouts/frame"] = (screen.grid->layoutRuns - layoutsBefore) / n;
    state.counters["drawCalls"] = UISystem::drawCalls();
}
BENCHMARK(BM_UiFrameNothingChanged)->Unit(benchmark::kMillisecond);
}  // namespace
