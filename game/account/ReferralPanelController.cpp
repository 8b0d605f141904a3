/*
 * Switches the component's own game object on and off, so opening and closing act on the whole
 * panel.
 */
#include "game/account/ReferralPanelController.h"

#include "engine/core/GameObject.h"

namespace QuillFramework::Example {

void ReferralPanelController::OpenPanel() { gameObject->SetActive(true); }
void ReferralPanelController::ClosePanel() { gameObject->SetActive(false); }

}  // namespace QuillFramework::Example
