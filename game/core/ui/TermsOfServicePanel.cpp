#include "game/core/ui/TermsOfServicePanel.h"

#include <SDL.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"

void TermsOfServicePanel::OnLoadingScreenCompleted() {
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

void TermsOfServicePanel::RedirectLearnMoreToS() {
    if (websiteHost.empty()) {
        engine::Log::Warning("The website host is not set; cannot open the privacy policy");
        return;
    }
    const std::string url = websiteHost + PRIVACY_POLICY_PATH;
    if (openUrl) {
        openUrl(url);
        return;
    }
    if (SDL_OpenURL(url.c_str()) != 0) engine::Log::Warning("Could not open " + url + ": " + SDL_GetError());
}
