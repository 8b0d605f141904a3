#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"

namespace engine {
class ConsentForm;
}

namespace QuillFramework::GoogleAdmob {

// Gathers the player's ad consent through the consent service and tracks whether the privacy options
// must be offered; sits beside the ad manager. The privacy button is the current scene's.
class ConsentFormManager : public engine::Component {
public:
    static constexpr const char* PRIVACY_BUTTON_TAG = "PrivacyButton";
    using Done = std::function<void(std::optional<std::string>)>;

    // Kept for the form a service hands out; the stand-in shows its forms itself.
    std::shared_ptr<engine::ConsentForm> _consentForm;
    engine::Handle<engine::Button> privacyButton;
    bool showPrivacyButton = false;

    bool CanRequestAds() const;
    // `onComplete` gets the form's error text, or none; it is not called when the update fails.
    void GatherConsent(Done onComplete);
    void ShowPrivacyOption(Done onComplete);
    void ResetConsent();

    void Start() override;
    void OnDestroy() override;

private:
    void FindPrivacyButton();
    engine::Subscription sceneLoaded;
};

}  // namespace QuillFramework::GoogleAdmob
