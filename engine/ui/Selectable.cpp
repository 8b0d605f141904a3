/*
 * Tracks hover and left-button press from pointer events and turns them, together with whether the
 * widget may be used, into a tint on the target graphic.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UISystem.h"

namespace engine {

void Selectable::Awake() {
    RectTransform::Ensure(gameObject);
    UISystem::EnsureBound();
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

bool Selectable::IsInteractable() const { return interactable && UISystem::GroupsAllowInteraction(gameObject); }

// Repeated each frame because `interactable`, the colours and the groups above can change without
// a pointer event.
void Selectable::Update() { ApplyTint(); }

// Disabled wins over pressed, and pressed over hovered, so a held widget keeps its pressed tint
// after the pointer leaves.
void Selectable::ApplyTint() {
    if (!targetGraphic) return;
    Color tint = normalColor;
    if (!IsInteractable()) tint = disabledColor;
    else if (down) tint = pressedColor;
    else if (hovered) tint = highlightedColor;
    targetGraphic->stateTint = tint;
}

void Selectable::OnPointerEnter(PointerEventData&) {
    hovered = true;
    ApplyTint();
}
void Selectable::OnPointerExit(PointerEventData&) {
    hovered = false;
    ApplyTint();
}
void Selectable::OnPointerDown(PointerEventData& e) {
    if (e.button != PointerEventData::Left) return;
    down = true;
    ApplyTint();
}
void Selectable::OnPointerUp(PointerEventData& e) {
    if (e.button != PointerEventData::Left) return;
    down = false;
    ApplyTint();
}

}  // namespace engine
