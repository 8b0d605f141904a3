/*
 * Builds UI objects in layers: the placing methods create a child and set its RectTransform, Panel
 * and Label add a graphic to such a rect, and Button, NumberField and Popup are put together from
 * those. No state is kept between calls, and the UI methods return raw pointers that the caller
 * goes on to fill in. Areas are relative to the direct parent, so moving a panel moves what was
 * built inside it.
 */
#include "game/core/ui/UiBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/core/ui/UIPopup.h"
#include "game/core/ui/ContentSprites.h"

engine::GameObject* UiBuilder::Canvas(engine::Scene& scene, const std::string& name, int sortingOrder) {
    auto* go = scene.CreateGameObject(name);
    engine::RectTransform::Ensure(go)->Stretch();
    go->AddComponent<engine::Canvas>()->sortingOrder = sortingOrder;
    return go;
}

engine::GameObject* UiBuilder::Rect(engine::GameObject* parent, const std::string& name, engine::Rect area) {
    auto* go = parent->CreateChild(name);
    auto* rt = engine::RectTransform::Ensure(go);
    // With both anchors on one point, sizeDelta is the full size and the place does not depend on
    // the parent's size. The area {60, 360, 420, 260} covers x 60 to 480 and y 360 to 620.
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->pivot = {0, 0};
    rt->anchoredPosition = {area.x, area.y};
    rt->sizeDelta = {area.width, area.height};
    return go;
}

engine::GameObject* UiBuilder::Centered(engine::GameObject* parent, const std::string& name, engine::Vector2 centre, engine::Vector2 size) {
    auto* go = parent->CreateChild(name);
    auto* rt = engine::RectTransform::Ensure(go);
    rt->anchorMin = rt->anchorMax = {0.5f, 0.5f};
    rt->pivot = {0.5f, 0.5f};
    rt->anchoredPosition = centre;
    rt->sizeDelta = size;
    return go;
}

engine::GameObject* UiBuilder::Fill(engine::GameObject* parent, const std::string& name) {
    auto* go = parent->CreateChild(name);
    engine::RectTransform::Ensure(go)->Stretch();
    return go;
}

engine::Image* UiBuilder::Panel(engine::GameObject* parent, const std::string& name, engine::Rect area, engine::Color color, engine::SpritePtr sprite) {
    auto* img = Rect(parent, name, area)->AddComponent<engine::Image>();
    img->color = color;
    img->sprite = std::move(sprite);
    return img;
}

engine::Image* UiBuilder::FillPanel(engine::GameObject* parent, const std::string& name, engine::Color color) {
    auto* img = Fill(parent, name)->AddComponent<engine::Image>();
    img->color = color;
    return img;
}

engine::Text* UiBuilder::Label(engine::GameObject* parent, const std::string& name, engine::Rect area, const std::string& text, float size,
                               engine::TextAnchor align, engine::Color color) {
    auto* t = Rect(parent, name, area)->AddComponent<engine::Text>();
    t->text = text;
    t->fontSize = size;
    t->alignment = align;
    t->color = color;
    // Lets a press on a caption reach the button's image beneath it.
    t->raycastTarget = false;
    return t;
}

engine::Button* UiBuilder::Button(engine::GameObject* parent, const std::string& name, engine::Rect area, engine::Color color,
                                  const std::string& caption, float captionSize, std::function<void()> onClick) {
    auto* img = Panel(parent, name, area, color);
    auto* button = img->gameObject->AddComponent<engine::Button>();
    button->targetGraphic = img;
    // The label is a child of the button, so its area starts at 0, 0 and not at area.x, area.y: a
    // button at {20, 20, 180, 64} gets a caption at {0, 0, 180, 64}.
    if (!caption.empty()) Label(img->gameObject, "Caption", {0, 0, area.width, area.height}, caption, captionSize);
    // An empty std::function throws when called, so none is registered.
    if (onClick) button->onClick.AddListener(std::move(onClick));
    return button;
}

engine::SpritePtr UiBuilder::WorldBlock(const std::string& name, float width, float height, engine::Color color) {
    constexpr float PIXELS_PER_UNIT = 10;
    // One scale turns units into pixels and is handed on with the sprite, so 2.5 x 1 units become
    // 25 x 10 pixels. The cast drops fractions: 1.27 units give 12 pixels.
    return ContentSprites::Solid(name, color, static_cast<int>(width * PIXELS_PER_UNIT), static_cast<int>(height * PIXELS_PER_UNIT), PIXELS_PER_UNIT);
}

UIPopup* UiBuilder::Popup(engine::Scene& scene) {
    const engine::Color ink{0.1f, 0.1f, 0.16f, 1};
    engine::GameObject* popupCanvas = Canvas(scene, "UIPopup", 60);
    auto* popup = popupCanvas->AddComponent<UIPopup>();
    engine::Image* dim = FillPanel(popupCanvas, "BackgroundDim", engine::Color(0, 0, 0, 0.6f));
    engine::Image* box = Panel(popupCanvas, "ConfirmPanel", {60, 360, 420, 260}, PAPER);
    popup->backgroundDim = dim->gameObject;
    popup->comfirmPanel = box->gameObject;
    popup->confirmText = Label(box->gameObject, "Message", {20, 100, 380, 140}, "", 26, engine::TextAnchor::MiddleCenter, ink);
    // In the 420 wide box the buttons span 20 to 200 and 220 to 400, which leaves 20 at both edges
    // and between them.
    popup->confirmButton = Button(box->gameObject, "Confirm", {20, 20, 180, 64}, CONFIRM, "OK", 26);
    popup->cancelButton = Button(box->gameObject, "Cancel", {220, 20, 180, 64}, CANCEL, "Cancel", 26);
    // Only the two panels are hidden; the canvas that carries the popup component is left active.
    dim->gameObject->SetActive(false);
    box->gameObject->SetActive(false);
    return popup;
}

engine::InputField* UiBuilder::NumberField(engine::GameObject* parent, const std::string& name, engine::Rect area, bool editable) {
    engine::Image* back = Panel(parent, name, area, editable ? engine::Color::White() : engine::Color(0.86f, 0.86f, 0.88f, 1));
    auto* field = back->gameObject->AddComponent<engine::InputField>();
    field->targetGraphic = back;
    // The text is inset by 8 on both sides: a field 100 wide has its text from 8 to 92.
    field->textComponent = Label(back->gameObject, "Text", {8, 0, area.width - 16, area.height}, "0", 24, engine::TextAnchor::MiddleCenter, INK);
    field->textComponent->richText = false;
    field->textComponent->enableWordWrapping = false;
    field->characterLimit = editable ? 10 : 0;
    field->interactable = editable;
    return field;
}
