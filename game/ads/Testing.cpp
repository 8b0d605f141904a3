/*
 * Lets a debug build ask for the consent form from the keyboard: Update polls the key, and the
 * form's outcome is posted to the main thread and logged there.
 */
#ifndef NDEBUG
#include "game/ads/Testing.h"

#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/os/ConsentInformation.h"
#include "engine/ui/EventSystem.h"

namespace QuillFramework::GoogleAdmob {

void Testing::Awake() { Instance = this; }

void Testing::OnDestroy() {
    // Another instance may have taken the slot in its Awake, so only the current holder clears it.
    if (Instance == this) Instance = nullptr;
}

void Testing::Update() {
    if (!engine::Input::GetKeyDown(SDLK_s)) return;
    engine::ConsentForm::LoadAndShowConsentFormIfRequired([](const engine::FormError* error) {
        std::optional<std::string> text;
        if (error) text = error->Message;
        engine::MainThread::Post([text] { engine::Log::Error("Consent form dismissed: " + engine::Log::Escape(text.value_or("no error"))); });
    });
}

}  // namespace QuillFramework::GoogleAdmob
#endif
