#pragma once
#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {

class GameObject;

// Builds the full-screen overlays the stand-in platform services draw over the app (an ad, a consent
// form) on the 540 x 960 reference canvas, in rects placed from the parent's bottom left.
class OverlayBuilder {
public:
    // A root canvas above everything the app draws, kept across scene loads; null without a scene.
    static GameObject* Root(const std::string& name);
    static Image* Panel(GameObject* parent, const std::string& name, Rect area, Color color);
    static Text* Label(GameObject* parent, const std::string& name, Rect area, const std::string& text, float size,
                       Color color = Color::White(), TextAnchor align = TextAnchor::MiddleCenter);
    static engine::Button* AddButton(GameObject* parent, const std::string& name, Rect area, Color color, const std::string& caption,
                          float captionSize, std::function<void()> onClick);

    static constexpr int SORTING_ORDER = 1000;
};

}  // namespace engine
