/*
 * Polls the ad manager every frame and makes the button's object match; without a manager the
 * button is hidden.
 */
#include "game/ads/PrivacyButtonText.h"

#include "engine/core/GameObject.h"
#include "game/ads/AdMobManager.h"

namespace QuillFramework::GoogleAdmob {

void PrivacyButtonText::Update() {
    if (!button) return;
    const bool show = AdMobManager::instance && AdMobManager::instance->NeedToShowPrivacyButton();
    if (button->gameObject->activeSelf() != show) button->gameObject->SetActive(show);
}

}  // namespace QuillFramework::GoogleAdmob
