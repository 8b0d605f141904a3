/*
 * Switches between the sign-in choices, the terms and the sign-out box, and mirrors the manager's
 * status each frame. The sign-in and sign-out boxes share one dim, so whichever opens first closes
 * the sign-out box and only then turns the dim on. Acceptance of the terms is kept in the
 * settings.
 */
#include "game/account/LoginPanel.h"

#include "auth/SupabaseManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Settings.h"
#include "engine/os/UrlOpener.h"
#include "engine/ui/RichText.h"
#include "game/account/WebPage.h"
#include "game/core/ui/TermsOfServicePanel.h"

using QuillFramework::Auth::SupabaseManager;

namespace {
void Show(engine::GameObject* go, bool value) {
    if (go) go->SetActive(value);
}
}  // namespace

void LoginPanel::Awake() {
    if (loginPanel && !loginPanelCanvasGroup) loginPanelCanvasGroup = loginPanel->GetComponent<engine::CanvasGroup>();
}

void LoginPanel::Start() {
    LoginPanelController::Start();
    ClosePanel();
    CloseLogoutPanel();
}

void LoginPanel::Update() {
    SupabaseManager* manager = SupabaseManager::Instance;
    const bool signedIn = manager && manager->IsSingedIn();
    if (loginButton) loginButton->gameObject->SetActive(!signedIn);
    if (statusText && manager) {
        // The message is shown literally, and the comparison below must use the escaped form, or
        // it would differ every frame for text with markup characters.
        const std::string line = engine::RichText::Escape(manager->statusMessage);
        if (statusText->text != line) statusText->text = line;
    }
}

void LoginPanel::OpenPanel() {
    // Has to come before the dim is shown, since it turns the shared dim off.
    CloseLogoutPanel();
    Show(backgroundDim, true);
    Show(loginPanel, true);
    // The Apple sign-in is never offered.
    Show(appleLoginButton, false);
    if (engine::Settings::GetInt(ACCEPTED_KEY, 0) != 0) CloseToS();
    else OpenToS();
}

void LoginPanel::ClosePanel() {
    Show(backgroundDim, false);
    Show(loginPanel, false);
}

void LoginPanel::OpenToS() {
    Show(termsOfServicePanel, true);
    // Hidden choices must not take taps meant for the terms.
    if (loginPanelCanvasGroup) {
        // The box stays active and is only made invisible; CloseToS undoes both settings.
        loginPanelCanvasGroup->alpha = 0;
        loginPanelCanvasGroup->interactable = false;
    }
}

void LoginPanel::CloseToS() {
    Show(termsOfServicePanel, false);
    if (loginPanelCanvasGroup) {
        loginPanelCanvasGroup->alpha = 1;
        loginPanelCanvasGroup->interactable = true;
    }
}

void LoginPanel::AccepToS() {
    CloseToS();
    // From now on OpenPanel skips the terms.
    engine::Settings::SetInt(ACCEPTED_KEY, 1);
}

void LoginPanel::CancelTos() {
    // Restores the faded box before closing. Nothing is stored, so the next opening asks again.
    CloseToS();
    ClosePanel();
}

void LoginPanel::RedirectLearnMoreToS() {
    const std::string page = WebPage::OnWebsite(WebPage::PRIVACY_POLICY_PATH);
    // No website: the copy shipped with the app, as the first-run terms open it.
    if (page.empty()) engine::UrlOpener::Open(TermsOfServicePanel::ShippedPrivacyPolicyUrl());
    else WebPage::OpenHttps(page);
}

void LoginPanel::OpenLogoutPanel() {
    CloseLogoutPanel();
    Show(backgroundDim, true);
    Show(logoutPanel, true);
}

void LoginPanel::CloseLogoutPanel() {
    Show(backgroundDim, false);
    Show(logoutPanel, false);
}
