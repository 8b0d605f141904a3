/*
 * Assembles overlay widgets from a few shared pieces. Root makes the canvas object, and the other
 * methods hang children on it or on each other's results. Panel and Label both go through Placed
 * for their position, and a button is a Panel with a Label inside, so one set of coordinate rules
 * holds throughout.
 */
#include "engine/os/OverlayBuilder.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

GameObject* OverlayBuilder::Root(const std::string& name) {
    Scene* scene = SceneManager::GetActiveScene();
    if (!scene) return nullptr;
    GameObject* go = scene->CreateGameObject(name);
    RectTransform::Ensure(go)->Stretch();
    go->AddComponent<engine::Canvas>()->sortingOrder = SORTING_ORDER;
    DontDestroyOnLoad(go);
    return go;
}

namespace {
// Anchors and pivot share the bottom-left corner, so the rect's numbers can be used directly: {24,
// 880, 492, 56} spans 24 to 516 across and 880 to 936 up.
GameObject* Placed(GameObject* parent, const std::string& name, Rect area) {
    GameObject* go = parent->CreateChild(name);
    auto* rt = RectTransform::Ensure(go);
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->pivot = {0, 0};
    rt->anchoredPosition = {area.x, area.y};
    rt->sizeDelta = {area.width, area.height};
    return go;
}
}  // namespace

Image* OverlayBuilder::Panel(GameObject* parent, const std::string& name, Rect area, Color color) {
    auto* image = Placed(parent, name, area)->AddComponent<Image>();
    image->color = color;
    return image;
}

Text* OverlayBuilder::Label(GameObject* parent, const std::string& name, Rect area, const std::string& text, float size, Color color,
                            TextAnchor align) {
    auto* label = Placed(parent, name, area)->AddComponent<Text>();
    label->text = text;
    label->fontSize = size;
    label->color = color;
    label->alignment = align;
    // Labels carry text such as file names and notification titles, which must appear as written
    // and not be read as markup.
    label->richText = false;
    // Keeps a caption from catching the tap meant for the button beneath it.
    label->raycastTarget = false;
    return label;
}

engine::Button* OverlayBuilder::AddButton(GameObject* parent, const std::string& name, Rect area, Color color, const std::string& caption,
                               float captionSize, std::function<void()> onClick) {
    Image* image = Panel(parent, name, area, color);
    auto* button = image->gameObject->AddComponent<engine::Button>();
    button->targetGraphic = image;
    // The caption is a child of the button, so its rect starts at 0, 0. It is made even for an
    // empty text: the gallery chooser creates its rows blank and fills this Text in later.
    Label(image->gameObject, "Caption", {0, 0, area.width, area.height}, caption, captionSize, Color(0.1f, 0.1f, 0.14f, 1));
    button->onClick.AddListener(std::move(onClick));
    return button;
}

}  // namespace engine
