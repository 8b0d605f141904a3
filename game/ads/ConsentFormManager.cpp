/*
 * Asks the consent service about ad consent, shows its forms and keeps the current scene's privacy
 * button in step with the answer. GatherConsent chains two requests, first the update and then the
 * form if one is required. The callbacks handed to the service are wrapped by OnMain, so button
 * state and caller callbacks are touched on the main thread. The button is looked up at the start
 * and again on each scene load.
 */
#include "game/ads/ConsentFormManager.h"

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/SceneManager.h"
#include "engine/os/ConsentInformation.h"

namespace QuillFramework::GoogleAdmob {
namespace {
using Self = engine::Handle<ConsentFormManager>;

// The service's callbacks come from its worker thread: only the hand-over is done there.
std::function<void(const engine::FormError*)> OnMain(std::function<void(std::optional<std::string>)> work) {
    return [work = std::move(work)](const engine::FormError* error) {
        std::optional<std::string> text;
        // The message is copied into an owned string here, because the posted work runs later,
        // when the error pointer may no longer be valid.
        if (error) text = error->Message;
        engine::MainThread::Post([work, text] { work(text); });
    };
}
}  // namespace

bool ConsentFormManager::CanRequestAds() const { return engine::ConsentInformation::CanRequestAds(); }

void ConsentFormManager::Start() {
    sceneLoaded = engine::Subscription(engine::SceneManager::sceneLoaded, [this](engine::Scene&, engine::LoadSceneMode) { FindPrivacyButton(); });
    // The scene this manager came with was loaded before it started; its button counts too.
    FindPrivacyButton();
}

// The scene listener holds a bare this, so the subscription has to end before the object goes.
void ConsentFormManager::OnDestroy() { sceneLoaded.Reset(); }

void ConsentFormManager::FindPrivacyButton() {
    // Hidden objects count: the privacy entry hides its button while the options are not required.
    for (engine::Button* button : engine::SceneManager::FindObjectsOfType<engine::Button>(true))
        if (button->gameObject && button->gameObject->tag == PRIVACY_BUTTON_TAG && !button->gameObject->IsDestroying()) {
            // The first match wins. With no match the handle keeps its former value, which is why
            // GatherConsent tests it before use.
            privacyButton = button;
            return;
        }
}

void ConsentFormManager::GatherConsent(Done onComplete) {
    Self self(this);
    engine::ConsentInformation::Update(engine::ConsentRequestParameters{false}, OnMain([self, onComplete](std::optional<std::string> error) {
        // A failed update stops the chain: no form is requested either.
        if (error) {
            engine::Log::Error(engine::Log::Escape(*error));
            return;
        }
        // The manager may have been destroyed while the update ran. The form request below needs
        // only onComplete, so it goes ahead without a manager or a button.
        if (self && self->privacyButton) {
            const auto status = engine::ConsentInformation::GetPrivacyOptionsRequirementStatus();
            engine::Log::Info(std::string("Privacy button option requirement: ") + engine::NameOf(status));
            self->showPrivacyButton = status == engine::PrivacyOptionsRequirementStatus::Required;
            self->privacyButton->interactable = self->showPrivacyButton;
        }
        engine::ConsentForm::LoadAndShowConsentFormIfRequired(OnMain([onComplete](std::optional<std::string> formError) {
            if (onComplete) onComplete(formError);
        }));
    }));
}

void ConsentFormManager::ShowPrivacyOption(Done onComplete) {
    engine::ConsentForm::ShowPrivacyOptionsForm(OnMain([onComplete](std::optional<std::string> error) {
        if (onComplete) onComplete(error);
    }));
}

void ConsentFormManager::ResetConsent() { engine::ConsentInformation::Reset(); }

}  // namespace QuillFramework::GoogleAdmob
