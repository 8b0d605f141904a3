#pragma once
#include <functional>
#include <mutex>
#include <string>

#include "engine/core/Object.h"
#include "engine/os/ConsentInformation.h"

namespace engine {

class GameObject;

// This machine's consent service: an information update that can be told to fail (no network), a
// consent form drawn over the app that is shown once and remembered in the settings store, and the
// "privacy options required" answer. Its behaviour is read from the settings store at each call;
// callbacks come from the worker thread (PlatformCallbacks). A runtime service.
class StandInConsentService {
public:
    // Integer settings.
    static constexpr const char* LATENCY_MS = "standin_consent_latency_ms";  // 200
    static constexpr const char* NETWORK = "standin_consent_network";        // 1; 0: the update fails
    static constexpr const char* REQUIRED = "standin_consent_required";      // 0; 1: a form is required until answered
    static constexpr const char* PRIVACY_OPTIONS_REQUIRED = "standin_consent_privacy_options_required";  // 0
    // The remembered answer (a ConsentStatus), written by the service.
    static constexpr const char* STATUS = "standin_consent_status";
    static constexpr const char* PERSONALISED = "standin_consent_personalised";
    static constexpr const char* FORM_NAME = "StandInConsentForm";

    StandInConsentService();
    static StandInConsentService* Current();

    void Update(std::function<void(const FormError*)> onComplete);
    bool CanRequestAds();
    ConsentStatus Status();
    PrivacyOptionsRequirementStatus PrivacyOptions();
    void Reset();
    void LoadAndShowConsentFormIfRequired(std::function<void(const FormError*)> onDismissed);
    void ShowPrivacyOptionsForm(std::function<void(const FormError*)> onDismissed);

    // The form on screen, or null; the player's answers.
    GameObject* Form() const;
    void Answer(bool consent);

private:
    void ShowForm(const std::string& title, std::function<void(const FormError*)> onDismissed);
    static void Raise(std::function<void(const FormError*)> callback, const FormError* error);

    std::mutex mutex;
    ConsentStatus status = ConsentStatus::Unknown;
    PrivacyOptionsRequirementStatus privacy = PrivacyOptionsRequirementStatus::Unknown;
    Handle<GameObject> form;
    std::function<void(const FormError*)> formDismissed;
};

}  // namespace engine
