/*
 * Connects a button to the ads panel; the controller is looked up at each click, not kept.
 */
#include "game/ads/OpenAdsButton.h"

#include "engine/core/GameObject.h"
#include "game/ads/AdsPanelController.h"

void OpenAdsButton::Awake() {
    button = gameObject->GetComponent<engine::Button>();
    if (!button) return;
    button->onClick.AddListener([] {
        if (AdsPanelController::Instance) AdsPanelController::Instance->ShowAdsPanel();
    });
}
