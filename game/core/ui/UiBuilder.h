#pragma once
#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"

class UIPopup;
namespace engine {
class GameObject;
}

// Small constructors for the scene builders' UI: canvases, rects placed from the parent's bottom left,
// flat or sprite panels, labels and buttons with a caption.
class UiBuilder {
public:
    static engine::GameObject* Canvas(engine::Scene& scene, const std::string& name, int sortingOrder);
    // A rect with its bottom-left corner at area.x, area.y of the parent's rect.
    static engine::GameObject* Rect(engine::GameObject* parent, const std::string& name, engine::Rect area);
    // A rect centred on the parent's centre, offset by `centre`.
    static engine::GameObject* Centered(engine::GameObject* parent, const std::string& name, engine::Vector2 centre, engine::Vector2 size);
    static engine::GameObject* Fill(engine::GameObject* parent, const std::string& name);
    static engine::Image* Panel(engine::GameObject* parent, const std::string& name, engine::Rect area, engine::Color color,
                                engine::SpritePtr sprite = nullptr);
    static engine::Image* FillPanel(engine::GameObject* parent, const std::string& name, engine::Color color);
    static engine::Text* Label(engine::GameObject* parent, const std::string& name, engine::Rect area, const std::string& text, float size,
                               engine::TextAnchor align = engine::TextAnchor::MiddleCenter, engine::Color color = engine::Color::White());
    static engine::Button* Button(engine::GameObject* parent, const std::string& name, engine::Rect area, engine::Color color,
                                  const std::string& caption, float captionSize, std::function<void()> onClick = nullptr);
    // A one-line field for a number: white and typed into when editable, grey and only shown otherwise.
    static engine::InputField* NumberField(engine::GameObject* parent, const std::string& name, engine::Rect area, bool editable);
    // The shared confirm popup on a canvas of its own; a second copy removes itself when it wakes.
    static UIPopup* Popup(engine::Scene& scene);
    // A sprite of `width` x `height` world units in one colour, for world-space props.
    static engine::SpritePtr WorldBlock(const std::string& name, float width, float height, engine::Color color);

    static constexpr float WIDTH = 540;
    static constexpr float HEIGHT = 960;

    // The screens' shared colours; the button colours keep white captions readable.
    static constexpr engine::Color NIGHT{0.05f, 0.06f, 0.14f, 1};
    static constexpr engine::Color PAPER{0.95f, 0.94f, 0.9f, 1};
    static constexpr engine::Color INK{0.1f, 0.1f, 0.16f, 1};
    static constexpr engine::Color GOLD{0.86f, 0.78f, 0.55f, 1};
    static constexpr engine::Color BUTTON_DARK{0.2f, 0.24f, 0.42f, 1};
    static constexpr engine::Color CONFIRM{0.16f, 0.46f, 0.26f, 1};
    static constexpr engine::Color CANCEL{0.66f, 0.2f, 0.18f, 1};
};
