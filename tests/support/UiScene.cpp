/*
 * Sets up a one-scene world with a canvas and plays pointer gestures on it frame by frame. Rect
 * builds the children and Panel adds an image on top of that. Tap and Drag inject each pointer
 * event before a tick, so the runtime handles one event per frame.
 */
#include "tests/support/UiScene.h"

#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"

namespace testsupport {

UiScene::UiScene() {
    // Emptying the registry first makes the scene registered next the one at index 0, which is
    // then loaded.
    engine::SceneManager::ClearRegistry();
    engine::SceneManager::Register("UiTest", [](engine::Scene&) {});
    engine::SceneManager::LoadSceneNow(0);
    canvasObject = engine::CreateGameObject("Canvas");
    canvasObject->AddComponent<engine::Canvas>();
}

UiScene::~UiScene() { engine::SceneManager::ClearRegistry(); }

engine::GameObject* UiScene::Rect(const std::string& name, engine::Rect area, engine::GameObject* parent) {
    auto* go = (parent ? parent : canvasObject)->CreateChild(name);
    auto* rt = engine::RectTransform::Ensure(go);
    // Both anchors sit on one point, so sizeDelta is the full size and not an addition to a
    // stretched parent.
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->pivot = {0, 0};
    rt->anchoredPosition = {area.x, area.y};
    rt->sizeDelta = {area.width, area.height};
    return go;
}

engine::Image* UiScene::Panel(const std::string& name, engine::Rect area, engine::Color color, engine::GameObject* parent) {
    auto* img = Rect(name, area, parent)->AddComponent<engine::Image>();
    img->color = color;
    return img;
}

void UiScene::Tap(engine::Runtime& rt, engine::Vector2 p, float dt) {
    engine::EventSystem::InjectPointerDown(p);
    rt.Tick(dt);
    engine::EventSystem::InjectPointerUp(p);
    rt.Tick(dt);
}

void UiScene::Drag(engine::Runtime& rt, engine::Vector2 from, engine::Vector2 to, int steps, float dt) {
    engine::EventSystem::InjectPointerDown(from);
    rt.Tick(dt);
    // Starting at 1 skips the point already pressed, and the last step lands exactly on the
    // target. Six steps take eight ticks with the press and release; zero steps send no moves.
    for (int i = 1; i <= steps; ++i) {
        engine::EventSystem::InjectPointerMove(engine::Vector2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)));
        rt.Tick(dt);
    }
    engine::EventSystem::InjectPointerUp(to);
    rt.Tick(dt);
}

}  // namespace testsupport
