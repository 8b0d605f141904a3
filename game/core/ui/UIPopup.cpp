/*
 * Serves one shared question box through Instance. Awake hooks the two buttons once, and they call
 * Confirm and Cancel; OpenPopup then changes just the stored actions, the text and the visible
 * buttons for each question.
 */
#include "game/core/ui/UIPopup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

void UIPopup::Awake() {
    // A popup that fails to claim the place stops here, with its buttons unhooked.
    if (!engine::ClaimSingleton(Instance, this)) return;
    engine::GameObject* root = gameObject;
    while (root->parent()) root = root->parent();
    engine::DontDestroyOnLoad(root);
    if (confirmButton) confirmButton->onClick.AddListener([this] { Confirm(); });
    if (cancelButton) cancelButton->onClick.AddListener([this] { Cancel(); });
    // The places from the scene are noted before PlaceButtons moves anything, so repeated popups
    // always start from the same two values.
    if (confirmButton) confirmX = engine::RectTransform::Ensure(confirmButton->gameObject)->anchoredPosition.x;
    if (cancelButton) cancelX = engine::RectTransform::Ensure(cancelButton->gameObject)->anchoredPosition.x;
}

// A button shown alone goes midway: with places -100 and 100 it stands at 0. With both or neither
// shown, each returns to its own place.
void UIPopup::PlaceButtons(bool showConfirm, bool showCancel) {
    if (!confirmButton || !cancelButton) return;
    const float middle = (confirmX + cancelX) / 2;
    engine::RectTransform::Ensure(confirmButton->gameObject)->anchoredPosition.x = showConfirm && !showCancel ? middle : confirmX;
    engine::RectTransform::Ensure(cancelButton->gameObject)->anchoredPosition.x = showCancel && !showConfirm ? middle : cancelX;
}

void UIPopup::OnDestroy() { engine::ReleaseSingleton(Instance, this); }

void UIPopup::OpenPopup(const std::string& text, std::function<void()> confirmAction, std::function<void()> cancelAction,
                        bool showConfirmButton, bool showCancelButton) {
    // Opening over a popup that is still up replaces its actions, and the former ones are never
    // called.
    OnConfirmedAction = std::move(confirmAction);
    OnCanceledAction = std::move(cancelAction);
    if (confirmText) confirmText->SetText(text);
    if (confirmButton) confirmButton->gameObject->SetActive(showConfirmButton);
    if (cancelButton) cancelButton->gameObject->SetActive(showCancelButton);
    PlaceButtons(showConfirmButton, showCancelButton);
    Show();
}

void UIPopup::Confirm() {
    // The action may open another popup. The copy keeps it alive while OpenPopup overwrites the
    // member, and hiding first keeps the new popup from being closed again.
    auto action = OnConfirmedAction;
    Hide();
    if (action) action();
}

void UIPopup::Cancel() {
    auto action = OnCanceledAction;
    Hide();
    if (action) action();
}

void UIPopup::Show() {
    if (backgroundDim) backgroundDim->SetActive(true);
    if (comfirmPanel) comfirmPanel->SetActive(true);
}

void UIPopup::Hide() {
    if (backgroundDim) backgroundDim->SetActive(false);
    if (comfirmPanel) comfirmPanel->SetActive(false);
}

bool UIPopup::IsShown() const { return comfirmPanel && comfirmPanel->activeSelf(); }
