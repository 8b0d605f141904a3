#pragma once
#include <string>

#include "engine/core/Math.h"

namespace engine {
class Animator;
class GameObject;
class Image;
class Text;
class Button;
class RectTransform;
}  // namespace engine
class CharacterHandler;

// Builds the character screen of the main scene: the doll with its light cone orbit, the speech box,
// the gift grid, the character and light cone grid, the eidolons, the costume picker and the buttons.
class CharacterPanelBuilder {
public:
    // The reference canvas is 540 x 960; the doll's layers share one 160 x 320 frame.
    static constexpr float DOLL_WIDTH = 160;
    static constexpr float DOLL_HEIGHT = 320;
    // Small enough that the doll zoomed in for dressing, moved left for the picker, stays on screen.
    static constexpr float DOLL_STAGE_SCALE = 0.95f;
    // Heights on the screen: the doll's stage from the centre, the gifts and speech area from the
    // bottom (over the buttons row, under the doll's feet), and the eidolon row over the doll's head
    // (clear of it zoomed in for dressing too).
    static constexpr float DOLL_STAGE_Y = 90;
    static constexpr float BOTTOM_AREA_Y = 66;
    static constexpr float BOTTOM_AREA_HEIGHT = 302;
    static constexpr float SPEECH_BOX_HEIGHT = 120;
    static constexpr float EIDOLON_ROW_Y = 770;
    static constexpr float EIDOLON_SIZE = 31;
    // Gifts: two rows of six at the most (the catalogue has fewer than twelve gifts), each with its name.
    static constexpr engine::Vector2 GIFT_CELL{80, 88};
    static constexpr float GIFT_SPACING = 5;
    static constexpr int GIFT_COLUMNS = 6;
    static constexpr float GIFTS_HEIGHT = 2 * GIFT_CELL.y + GIFT_SPACING;

    // The whole screen under `parent` (a canvas or a rect inside one), stretched over it; returns its root.
    static engine::GameObject* Build(engine::GameObject* parent);
    // The doll alone (its layers, face, particles and glance animator) under `parent`.
    static CharacterHandler* BuildDoll(engine::GameObject* parent);
    // The doll's twelve image layers stretched over `doll`, in drawing order, the eye in its glancing holder;
    // the profile viewer's showcase draws the same stack.
    struct DollLayers {
        engine::Image *headBack, *bodyBack, *legBack, *skinImage, *leg, *shoes, *body, *faceBack, *face, *glasses, *head, *eye;
        engine::Animator* eyeAnimator;
    };
    static DollLayers AddDollLayers(engine::GameObject* doll);

    static engine::RectTransform* AddRect(engine::GameObject* parent, const std::string& name, engine::Vector2 anchorMin, engine::Vector2 anchorMax,
                                          engine::Vector2 pivot, engine::Vector2 position, engine::Vector2 size);
    static engine::RectTransform* AddStretched(engine::GameObject* parent, const std::string& name);
    static engine::Image* AddImage(engine::GameObject* parent, const std::string& name, engine::Vector2 position, engine::Vector2 size,
                                   engine::Color color = engine::Color::White());
    static engine::Text* AddText(engine::GameObject* parent, const std::string& name, engine::Vector2 position, engine::Vector2 size,
                                 const std::string& text, float fontSize);
    static engine::Button* AddButton(engine::GameObject* parent, const std::string& name, engine::Vector2 position, engine::Vector2 size,
                                     const std::string& label, engine::Color color);
};

// The entry the main scene's assembly calls.
engine::GameObject* BuildCharacterPanel(engine::GameObject* parent);
