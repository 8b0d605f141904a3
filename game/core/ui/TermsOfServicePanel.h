#pragma once
#include <string>

#include "engine/core/Component.h"

// The terms-of-service gate, shown once the loading overlay completes until the player accepts.
class TermsOfServicePanel : public engine::Component {
public:
    static constexpr const char* ACCEPTED_KEY = "AcceptedToS";
    static constexpr const char* PRIVACY_POLICY_PATH = "/zippy-twirler-privacy-policies/";
    // The copy shipped in the content folder, opened while no website is set.
    static constexpr const char* SHIPPED_PRIVACY_POLICY = "text/privacy-policy.html";

    engine::GameObject* tosPanel = nullptr;
    engine::GameObject* backgroundDim = nullptr;
    // The maker's website, a setting (scheme and host, no trailing slash); empty: the shipped page.
    std::string websiteHost;

    // The page "Learn more" opens.
    std::string PrivacyPolicyUrl() const;
    // The shipped copy as a file:// address, for every "Learn more" while no website is set.
    static std::string ShippedPrivacyPolicyUrl();

    void OnLoadingScreenCompleted();
    void OpenToS();
    void CloseToS();
    void AcceptToS();
    void RedirectLearnMoreToS();
};
