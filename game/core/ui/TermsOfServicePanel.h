#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"

// The terms-of-service gate, shown once the loading overlay completes until the player accepts.
class TermsOfServicePanel : public engine::Component {
public:
    static constexpr const char* ACCEPTED_KEY = "AcceptedToS";
    static constexpr const char* PRIVACY_POLICY_PATH = "/zippy-twirler-privacy-policies/";

    engine::GameObject* tosPanel = nullptr;
    engine::GameObject* backgroundDim = nullptr;
    // The maker's website, a setting (scheme and host, no trailing slash).
    std::string websiteHost;

    // Opens a page in the system browser; tests replace it.
    static inline std::function<void(const std::string&)> openUrl;

    void OnLoadingScreenCompleted();
    void OpenToS();
    void CloseToS();
    void AcceptToS();
    void RedirectLearnMoreToS();
};
