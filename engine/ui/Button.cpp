/*
 * Routes left clicks and direct calls through one check to onClick.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerEventData::Left) return;
    Press();
}

void Button::Press() {
    // A press that fails here is dropped, not queued.
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

}  // namespace engine
