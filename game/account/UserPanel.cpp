/*
 * Opens and closes the account panel and mirrors the sign-in state into it. Update polls
 * SupabaseManager each frame instead of subscribing to events, so no order between sign-in and
 * opening is needed.
 */
#include "game/account/UserPanel.h"

#include "auth/SupabaseManager.h"
#include "engine/core/GameObject.h"
#include "engine/os/Analytics.h"
#include "engine/ui/RichText.h"
#include "game/account/ReferralManager.h"

using QuillFramework::Auth::SupabaseManager;

namespace {
// Both overloads accept null, so a scene may leave out widgets.
void Show(engine::GameObject* go, bool value) {
    if (go) go->SetActive(value);
}
void Show(engine::Button* button, bool value) {
    if (button) button->gameObject->SetActive(value);
}
}  // namespace

void UserPanel::Start() { CloseUserPanel(); }

void UserPanel::OpenUserPanel() {
    Show(backgroundDim, true);
    if (auto* referral = QuillFramework::Referral::ReferralManager::Instance) referral->ReloadReferralCode();
    Show(userPanel, true);
    engine::Analytics::LogAppEvent("user_panel_open");
}

void UserPanel::CloseUserPanel() {
    Show(backgroundDim, false);
    Show(userPanel, false);
}

void UserPanel::Update() {
    SupabaseManager* manager = SupabaseManager::Instance;
    // Without a manager the address and buttons keep their last state.
    if (!manager) return;
    if (userEmail) {
        // Escaped so that characters of the address are shown as text and not read as rich-text
        // markup.
        const std::string shown = engine::RichText::Escape(manager->loggedInEmailAddress);
        // Assigned on a change only, to spare the text widget a write every frame.
        if (userEmail->text != shown) userEmail->text = shown;
    }
    const bool signedIn = manager->IsSingedIn();
    Show(loginButton, !signedIn);
    Show(logoutButton, signedIn);
    Show(cloudSaveButton, signedIn);
}
