#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace testsupport {

// Builds small UI trees for tests: a canvas filling the reference canvas and rect children in it.
class UiScene {
public:
    UiScene();
    ~UiScene();
    engine::GameObject* canvas() const { return canvasObject; }
    // A child rect with a bottom-left corner and size in canvas units (anchored at the parent's bottom left).
    engine::GameObject* Rect(const std::string& name, engine::Rect area, engine::GameObject* parent = nullptr);
    // The same with a flat-colour image.
    engine::Image* Panel(const std::string& name, engine::Rect area, engine::Color color, engine::GameObject* parent = nullptr);
    // A tap at a canvas point: down and up in one frame each.
    void Tap(engine::Runtime& rt, engine::Vector2 p, float dt = 1.0f / 60);
    void Drag(engine::Runtime& rt, engine::Vector2 from, engine::Vector2 to, int steps = 6, float dt = 1.0f / 60);

private:
    engine::GameObject* canvasObject;
};

}  // namespace testsupport
