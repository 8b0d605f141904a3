#pragma once
#include <functional>
#include <string>

namespace engine {

struct ConsentRequestParameters {
    bool TagForUnderAgeOfConsent = false;
};

// Why the consent service could not do what was asked.
struct FormError {
    int ErrorCode = 0;
    std::string Message;
};

enum class ConsentStatus { Unknown = 0, NotRequired = 1, Required = 2, Obtained = 3 };
enum class PrivacyOptionsRequirementStatus { Unknown = 0, NotRequired = 1, Required = 2 };

// The enumeration's name, as the service reports it ("Required", ...).
const char* NameOf(PrivacyOptionsRequirementStatus status);

// The consent service's information: what the player answered and what the law asks of this app. On
// this machine the stand-in answers (StandInConsentService); callbacks come from a worker thread.
class ConsentInformation {
public:
    // `onComplete` gets null, or the error when the information could not be updated.
    static void Update(const ConsentRequestParameters& request, std::function<void(const FormError*)> onComplete);
    static bool CanRequestAds();
    static ConsentStatus GetConsentStatus();
    static PrivacyOptionsRequirementStatus GetPrivacyOptionsRequirementStatus();
    static void Reset();
};

// The consent service's forms.
class ConsentForm {
public:
    // Shows the consent form when the information says one is required; `onDismissed` gets null or the error.
    static void LoadAndShowConsentFormIfRequired(std::function<void(const FormError*)> onDismissed);
    static void ShowPrivacyOptionsForm(std::function<void(const FormError*)> onDismissed);
};

}  // namespace engine
