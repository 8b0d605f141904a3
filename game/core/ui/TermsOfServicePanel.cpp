/*
 * Chooses from a stored flag whether the gate opens or closes when loading completes, and builds
 * the address behind "Learn more". AcceptToS sets that flag, so later runs that find it stored go
 * straight to CloseToS.
 */
#include "game/core/ui/TermsOfServicePanel.h"

#include <filesystem>
#include <system_error>

#include "engine/core/Files.h"
#include "engine/core/GameObject.h"
#include "engine/core/Settings.h"
#include "engine/os/UrlOpener.h"

void TermsOfServicePanel::OnLoadingScreenCompleted() {
    // A flag never stored reads as 0, so a first run opens the gate.
    if (engine::Settings::GetInt(ACCEPTED_KEY, 0) != 0) CloseToS();
    else OpenToS();
}

void TermsOfServicePanel::OpenToS() {
    if (backgroundDim) backgroundDim->SetActive(true);
    if (tosPanel) tosPanel->SetActive(true);
}

void TermsOfServicePanel::CloseToS() {
    if (backgroundDim) backgroundDim->SetActive(false);
    if (tosPanel) tosPanel->SetActive(false);
}

void TermsOfServicePanel::AcceptToS() {
    CloseToS();
    engine::Settings::SetInt(ACCEPTED_KEY, 1);
}

std::string TermsOfServicePanel::PrivacyPolicyUrl() const {
    if (!websiteHost.empty()) return websiteHost + PRIVACY_POLICY_PATH;
    return ShippedPrivacyPolicyUrl();
}

std::string TermsOfServicePanel::ShippedPrivacyPolicyUrl() {
    std::error_code ec;
    // The error_code overload reports failure in ec instead of throwing.
    const std::filesystem::path page = std::filesystem::absolute(engine::Files::Join(engine::Files::ContentPath(), SHIPPED_PRIVACY_POLICY), ec);
    // If no absolute path could be made, the joined path is used as it is. Otherwise "a/../b" is
    // folded to "b" by text alone, without looking at the disk.
    return "file://" + (ec ? engine::Files::Join(engine::Files::ContentPath(), SHIPPED_PRIVACY_POLICY) : page.lexically_normal().string());
}

void TermsOfServicePanel::RedirectLearnMoreToS() { engine::UrlOpener::Open(PrivacyPolicyUrl()); }
