/*
 * Keeps a consent status and a privacy-options requirement, both guarded by one mutex because the
 * worker thread writes them while the game reads them. An update reads its settings on the calling
 * thread and applies the result after a delay on the worker. The form functions check that state,
 * then either report back at once or draw a form whose buttons lead to Answer, which stores the
 * choice and releases the waiting callback. The ConsentInformation and ConsentForm functions at
 * the end forward to the current runtime's service and fall back to a cautious answer when there
 * is none.
 */
#include "engine/os/StandInConsentService.h"

#include <algorithm>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Settings.h"
#include "engine/os/OverlayBuilder.h"
#include "engine/os/PlatformCallbacks.h"

namespace engine {

const char* NameOf(PrivacyOptionsRequirementStatus status) {
    switch (status) {
        case PrivacyOptionsRequirementStatus::NotRequired: return "NotRequired";
        case PrivacyOptionsRequirementStatus::Required: return "Required";
        // Breaking out lets Unknown and a value outside the enum share the final return.
        case PrivacyOptionsRequirementStatus::Unknown: break;
    }
    return "Unknown";
}

StandInConsentService::StandInConsentService() {
    // An answer from an earlier run still allows requests before this run's update.
    const int stored = Settings::GetInt(STATUS, 0);
    // Only the two statuses that allow requests are restored. Anything else in the store, such as
    // the default 0, leaves the status Unknown until an update runs.
    if (stored == static_cast<int>(ConsentStatus::Obtained) || stored == static_cast<int>(ConsentStatus::NotRequired))
        status = static_cast<ConsentStatus>(stored);
}

StandInConsentService* StandInConsentService::Current() {
    Runtime* runtime = Runtime::Instance();
    return runtime ? &runtime->Service<StandInConsentService>() : nullptr;
}

// Callers pass the address of a local error that is gone by the time the worker runs, so the error
// is copied into the lambda. The pointer the callback receives refers to that copy and must not be
// kept after the call returns.
void StandInConsentService::Raise(std::function<void(const FormError*)> callback, const FormError* error) {
    PlatformCallbacks* callbacks = PlatformCallbacks::Current();
    if (!callbacks || !callback) return;
    std::optional<FormError> copy;
    if (error) copy = *error;
    callbacks->After(0, [callback = std::move(callback), copy] { callback(copy ? &*copy : nullptr); });
}

void StandInConsentService::Update(std::function<void(const FormError*)> onComplete) {
    PlatformCallbacks* callbacks = PlatformCallbacks::Current();
    if (!callbacks) {
        Log::Warning("The consent service is not running: the update is dropped");
        return;
    }
    // Milliseconds to seconds: 200 becomes 0.2, and a negative setting counts as no delay.
    const double latency = std::max(0, Settings::GetInt(LATENCY_MS, 200)) / 1000.0;
    // A failed update leaves status and privacy as they were, so an answer remembered from an
    // earlier run still allows requests.
    if (Settings::GetInt(NETWORK, 1) == 0) {
        callbacks->After(latency, [onComplete = std::move(onComplete)] {
            const FormError error{2, "Error making request: the network is unreachable."};
            if (onComplete) onComplete(&error);
        });
        return;
    }
    // Both values are fixed now and captured below, so a setting changed during the latency
    // affects the next update, not this one.
    const bool required = Settings::GetInt(REQUIRED, 0) != 0;
    const bool privacyRequired = Settings::GetInt(PRIVACY_OPTIONS_REQUIRED, 0) != 0;
    // Remembered here, on the main thread: the settings store is not the worker's to write.
    if (!required && Settings::GetInt(STATUS, 0) != static_cast<int>(ConsentStatus::Obtained))
        Settings::SetInt(STATUS, static_cast<int>(ConsentStatus::NotRequired));
    callbacks->After(latency, [this, required, privacyRequired, onComplete = std::move(onComplete)] {
        {
            // The lock ends before onComplete runs. The mutex is not recursive, so a callback that
            // asked CanRequestAds or Status would otherwise deadlock.
            std::lock_guard lock(mutex);
            // An obtained answer outlasts later updates: with REQUIRED at 1, a player who has
            // answered stays Obtained and is not asked again until Reset.
            if (status != ConsentStatus::Obtained) status = required ? ConsentStatus::Required : ConsentStatus::NotRequired;
            privacy = privacyRequired ? PrivacyOptionsRequirementStatus::Required : PrivacyOptionsRequirementStatus::NotRequired;
        }
        if (onComplete) onComplete(nullptr);
    });
}

// Unknown and Required both give false, so before the first successful update only a restored
// answer allows requests.
bool StandInConsentService::CanRequestAds() {
    std::lock_guard lock(mutex);
    return status == ConsentStatus::Obtained || status == ConsentStatus::NotRequired;
}

ConsentStatus StandInConsentService::Status() {
    std::lock_guard lock(mutex);
    return status;
}

PrivacyOptionsRequirementStatus StandInConsentService::PrivacyOptions() {
    std::lock_guard lock(mutex);
    return privacy;
}

void StandInConsentService::Reset() {
    {
        std::lock_guard lock(mutex);
        status = ConsentStatus::Unknown;
        privacy = PrivacyOptionsRequirementStatus::Unknown;
    }
    // The stored status has to go as well, or the constructor would bring the old answer back on
    // the next run.
    Settings::DeleteKey(STATUS);
}

void StandInConsentService::LoadAndShowConsentFormIfRequired(std::function<void(const FormError*)> onDismissed) {
    // Unknown counts as nothing to show, so calling this before an update has finished reports a
    // dismissal without error and without a form.
    if (Status() != ConsentStatus::Required) {
        Raise(std::move(onDismissed), nullptr);
        return;
    }
    ShowForm("Your privacy", std::move(onDismissed));
}

void StandInConsentService::ShowPrivacyOptionsForm(std::function<void(const FormError*)> onDismissed) {
    // Unlike the consent form, asking when it is not required is an error. Answering does not
    // change the privacy requirement, so this form can be opened again later.
    if (PrivacyOptions() != PrivacyOptionsRequirementStatus::Required) {
        const FormError error{3, "Privacy options form is not required."};
        Raise(std::move(onDismissed), &error);
        return;
    }
    ShowForm("Privacy options", std::move(onDismissed));
}

void StandInConsentService::ShowForm(const std::string& title, std::function<void(const FormError*)> onDismissed) {
    // One form at a time: formDismissed holds a single callback, and a second form would overwrite
    // the first caller's.
    if (form) {
        const FormError error{4, "A consent form is already shown."};
        Raise(std::move(onDismissed), &error);
        return;
    }
    GameObject* root = OverlayBuilder::Root(FORM_NAME);
    if (!root) {
        const FormError error{5, "There is no screen to show the form on."};
        Raise(std::move(onDismissed), &error);
        return;
    }
    const Color ink(0.1f, 0.1f, 0.16f, 1);
    OverlayBuilder::Panel(root, "Dim", {0, 0, 540, 960}, Color(0, 0, 0, 0.7f));
    // Centred in the 540 by 960 dim panel: 40 + 460 + 40 across and 280 + 400 + 280 up. The two
    // buttons fill the box width the same way: 24 + 196 + 20 + 196 + 24 = 460.
    Image* box = OverlayBuilder::Panel(root, "Box", {40, 280, 460, 400}, Color(0.96f, 0.95f, 0.92f, 1));
    OverlayBuilder::Label(box->gameObject, "Title", {20, 320, 420, 60}, title, 32, ink);
    OverlayBuilder::Label(box->gameObject, "Body", {24, 120, 412, 190},
                          "This app shows ads. May our ad partners use data from this device to personalise them?",
                          22, ink);
    // The handler looks the service up when pressed instead of capturing it, so a press without a
    // runtime does nothing.
    auto answer = [](bool consent) {
        return [consent] {
            if (StandInConsentService* service = Current()) service->Answer(consent);
        };
    };
    OverlayBuilder::AddButton(box->gameObject, "Consent", {24, 28, 196, 68}, Color(0.3f, 0.7f, 0.4f, 1), "Consent", 24, answer(true));
    OverlayBuilder::AddButton(box->gameObject, "DoNotConsent", {240, 28, 196, 68}, Color(0.82f, 0.82f, 0.86f, 1), "Do not consent", 22,
                           answer(false));
    // The form and its callback are set together, once the form is fully built. Answer relies on
    // the pair.
    form = root;
    formDismissed = std::move(onDismissed);
}

GameObject* StandInConsentService::Form() const { return form.Get(); }

void StandInConsentService::Answer(bool consent) {
    // A second press after the form was answered ends here, so the answer is stored and the
    // callback raised once per form.
    if (!form) return;
    // Either answer settles the question; without consent the ads served are simply not personalised.
    {
        std::lock_guard lock(mutex);
        status = ConsentStatus::Obtained;
    }
    Settings::SetInt(STATUS, static_cast<int>(ConsentStatus::Obtained));
    Settings::SetInt(PERSONALISED, consent ? 1 : 0);
    Destroy(form.Get());
    // Clearing the handle now lets a new form be opened as soon as the dismissal callback runs.
    form.Reset();
    Raise(std::move(formDismissed), nullptr);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly.
    formDismissed = nullptr;
}

// The request parameters have no effect here. Without a runtime the call ends quietly and
// onComplete is not raised.
void ConsentInformation::Update(const ConsentRequestParameters&, std::function<void(const FormError*)> onComplete) {
    if (StandInConsentService* service = StandInConsentService::Current()) service->Update(std::move(onComplete));
}
bool ConsentInformation::CanRequestAds() {
    StandInConsentService* service = StandInConsentService::Current();
    return service && service->CanRequestAds();
}
ConsentStatus ConsentInformation::GetConsentStatus() {
    StandInConsentService* service = StandInConsentService::Current();
    return service ? service->Status() : ConsentStatus::Unknown;
}
PrivacyOptionsRequirementStatus ConsentInformation::GetPrivacyOptionsRequirementStatus() {
    StandInConsentService* service = StandInConsentService::Current();
    return service ? service->PrivacyOptions() : PrivacyOptionsRequirementStatus::Unknown;
}
void ConsentInformation::Reset() {
    if (StandInConsentService* service = StandInConsentService::Current()) service->Reset();
}
void ConsentForm::LoadAndShowConsentFormIfRequired(std::function<void(const FormError*)> onDismissed) {
    if (StandInConsentService* service = StandInConsentService::Current()) service->LoadAndShowConsentFormIfRequired(std::move(onDismissed));
}
void ConsentForm::ShowPrivacyOptionsForm(std::function<void(const FormError*)> onDismissed) {
    if (StandInConsentService* service = StandInConsentService::Current()) service->ShowPrivacyOptionsForm(std::move(onDismissed));
}

}  // namespace engine
