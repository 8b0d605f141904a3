/*
 * Lets the player choose an amount of coins by slider or typed text and buys Stellar Jade with it.
 * The slider and the text write to each other through their change listeners, while Update keeps
 * the slider's range and the jade preview in step with the balance and rate held by CreditManager.
 * Convert checks the choice and starts Converting, which waits for the purchase, then adds the
 * jade and saves.
 */
#include "game/shop/StellarJadeConverter.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/DataPersistenceManager.h"
#include "game/core/MoneyManager.h"
#include "game/core/Utils.h"
#include "game/core/ui/IAPLoadingOverlay.h"
#include "game/shop/CreditManager.h"

using supabase::QuillFramework::Scripts::SaveLoadSystem::DataPersistenceManager;

namespace {
// Without a manager the balance and the rate are both 0, which empties the slider's range and
// disables the confirm button.
int Balance() { return CreditManager::Instance ? CreditManager::Instance->CurrentBalance : 0; }
int Rate() { return CreditManager::Instance ? CreditManager::Instance->CreditToJadeRatio() : 0; }
}  // namespace

std::string StellarJadeConverter::FloatText(float value) {
    char text[32];
    // Seven significant digits without trailing zeros: 1234567 prints in full, 12345678 as
    // 1.234568E+07.
    std::snprintf(text, sizeof text, "%.7G", static_cast<double>(value));
    return text;
}

int StellarJadeConverter::StellarJadeFor(int coins, int rate) {
    // Multiplied in 64 bits, as the product can pass the int range: 5,000,000 coins at 500 make
    // 2,500,000,000, which is held to 2,147,483,647. A negative product gives 0.
    const int64_t jade = static_cast<int64_t>(coins) * rate;
    return static_cast<int>(std::clamp<int64_t>(jade, 0, INT_MAX));
}

void StellarJadeConverter::Start() {
    // The listeners hold a handle and do nothing once the converter is gone.
    const engine::Handle<StellarJadeConverter> self(this);
    if (slider)
        slider->onValueChanged.AddListener([self](float value) {
            if (self) self->OnSliderValueChanged(value);
        });
    if (creditAmountText)
        creditAmountText->onValueChanged.AddListener([self](std::string value) {
            if (self) self->OnCreditInputFieldChanged(value);
        });
}

void StellarJadeConverter::Update() {
    const bool signedIn = CreditManager::Instance && CreditManager::Instance->SignedIn();
    if (confirmButton) {
        confirmButton->gameObject->SetActive(signedIn);
        // Until the rate is known every coin would buy nothing.
        confirmButton->interactable = Rate() > 0;
    }
    if (userNotLoggedInText) userNotLoggedInText->SetActive(!signedIn);
    if (!slider) return;
    slider->maxValue = static_cast<float>(Balance());
    slider->SetValue(slider->value());  // a lower balance pulls the value down with it
    if (stellarJadeAmountText) stellarJadeAmountText->SetText(FloatText(slider->value() * static_cast<float>(Rate())));
}

void StellarJadeConverter::OnSliderValueChanged(float value) {
    if (creditAmountText) creditAmountText->SetText(FloatText(value));
}

void StellarJadeConverter::OnCreditInputFieldChanged(const std::string& value) {
    if (!slider || !creditAmountText) return;
    int coins = 0;
    // Text that is no integer is replaced by the slider's value as a whole number: 2.5 gives 2,
    // 3.5 gives 4.
    if (Utils::TryParseInt(value, coins)) {
        // With a minimum of 0 and a balance of 300, a typed 450 becomes 300 and -5 becomes 0.
        coins = std::max(static_cast<int>(slider->minValue), std::min(coins, Balance()));
        slider->maxValue = static_cast<float>(Balance());  // a balance that came in this frame
        slider->SetValue(static_cast<float>(coins));
        creditAmountText->SetText(std::to_string(coins));
        return;
    }
    // Halves go to the even neighbour.
    creditAmountText->SetText(std::to_string(static_cast<long long>(std::nearbyint(slider->value()))));
}

void StellarJadeConverter::Convert() {
    if (!slider) return;
    if (slider->value() == 0) {
        engine::Log::Info("Can't convert 0 credit to jade");
        return;
    }
    if (!CreditManager::Instance || Rate() <= 0) {
        engine::Log::Warning("The coin-to-jade rate is not known yet; nothing is converted");
        return;
    }
    // Not owned by the panel: the jade must come even if the panel goes away while the purchase runs.
    engine::StartTask(Converting(static_cast<int>(std::trunc(slider->value()))));
}

// After the wait nothing stored in this object is read, so the routine can finish without the
// panel.
engine::Routine StellarJadeConverter::Converting(int coins) {
    std::optional<std::string> message;
    {
        // The inner scope ends the busy guard once the purchase has returned, before the jade is
        // added.
        IAPLoadingOverlay::Busy busy;
        auto purchase = CreditManager::Instance->BuyItem(conversionProductID, coins, PURCHASE_FAILED);
        message = co_await purchase;
    }
    engine::Log::Info(engine::Log::Escape(message.value_or("")));
    // Only a confirmation with text brings jade. A failed or unconfirmed purchase ends here, and
    // BuyItem was given the line to show for it.
    if (!message || message->empty() || !MoneyManager::Instance) co_return;
    MoneyManager::Instance->Add(CurrencyType::StellarJade, StellarJadeFor(coins, Rate()));
    if (DataPersistenceManager* persistence = DataPersistenceManager::instance) {
        // Saved first, so the reload reads a record written after the jade was added.
        persistence->SaveToLocal();
        persistence->LoadFromLocal();
    }
}
