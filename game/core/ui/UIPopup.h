#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

// The one confirm/cancel popup every screen shares; a new request replaces the one shown.
class UIPopup : public engine::Component {
public:
    static inline UIPopup* Instance = nullptr;
    static constexpr float FADE_DURATION = 0;

    engine::GameObject* comfirmPanel = nullptr;
    engine::GameObject* backgroundDim = nullptr;
    engine::Text* confirmText = nullptr;
    engine::Button* confirmButton = nullptr;
    engine::Button* cancelButton = nullptr;
    std::function<void()> OnConfirmedAction;
    std::function<void()> OnCanceledAction;

    void Awake() override;
    void OnDestroy() override;

    void OpenPopup(const std::string& text, std::function<void()> confirmAction, std::function<void()> cancelAction,
                   bool showConfirmButton, bool showCancelButton);
    // Hide first, then run the action, so an action that opens a new popup keeps it on screen.
    void Confirm();
    void Cancel();
    void Show();
    void Hide();
    bool IsShown() const;

private:
    // Where the builder put the two buttons; a button shown alone stands midway between them.
    float confirmX = 0, cancelX = 0;
    void PlaceButtons(bool showConfirm, bool showCancel);
};
