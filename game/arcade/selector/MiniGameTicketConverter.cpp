/*
 * Keeps a slider, a ticket field and a price field in step while the player picks how many tickets
 * to buy. Start checks the rate and attaches the listeners; Update then derives the slider's
 * maximum from the current jade balance and writes the slider's value back to the ticket field. A
 * typed number is passed on to the slider, and Convert hands the chosen count and the rate to
 * MoneyManager. A refused rate clears usable, which stops Update, typed input and Convert.
 */
#include "game/arcade/selector/MiniGameTicketConverter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/Log.h"
#include "game/core/MoneyManager.h"
#include "game/core/Utils.h"

namespace {
// Without a money manager the balance reads as 0, so the slider's maximum becomes 0 as well.
int JadeBalance() { return MoneyManager::Instance ? MoneyManager::Instance->stellarJade.amount : 0; }

// Counts up to the jade balance times the rate do not fit an int.
std::string Price(int64_t tickets, int rate) { return std::to_string(tickets * rate); }
}  // namespace

void MiniGameTicketConverter::Start() {
    if (Rate <= 0) {
        // Every price would be 0 and the slider's maximum a division by zero.
        engine::Log::Error("MiniGameTicketConverter: Rate is " + std::to_string(Rate) +
                           "; it must be at least 1 Stellar Jade per ticket, so the converter stays off");
        usable = false;
        if (slider) slider->interactable = false;
        if (confirmButton) confirmButton->interactable = false;
        if (MiniGameTicketField) MiniGameTicketField->interactable = false;
        return;
    }
    if (!slider) return;
    slider->wholeNumbers = true;
    // The listeners hold a handle and test it on each event instead of capturing a raw this.
    const engine::Handle<MiniGameTicketConverter> self(this);
    slider->onValueChanged.AddListener([self](float value) {
        if (self) self->OnSliderValueChanged(value);
    });
    if (MiniGameTicketField)
        MiniGameTicketField->onValueChanged.AddListener([self](std::string value) {
            if (self) self->OnCreditInputFieldChanged(value);
        });
}

void MiniGameTicketConverter::Update() {
    if (!usable || !slider) return;
    // Rounded down so that a part of a ticket is not offered: 250 jade at a rate of 100 gives 2.5,
    // so the maximum is 2.
    slider->maxValue = std::floor(static_cast<float>(JadeBalance()) / static_cast<float>(Rate));
    slider->SetValue(slider->value());  // a lower maximum pulls the value down with it
    if (MiniGameTicketField) MiniGameTicketField->SetText(std::to_string(static_cast<int>(slider->value())));
}

void MiniGameTicketConverter::OnSliderValueChanged(float value) {
    if (PrimoGemInputField) PrimoGemInputField->SetText(Price(static_cast<int64_t>(value), Rate));
}

void MiniGameTicketConverter::OnCreditInputFieldChanged(const std::string& value) {
    if (!usable || !slider) return;
    int n = 0;
    // Text that does not parse as a number leaves the slider and the price as they were.
    if (!Utils::TryParseInt(value, n)) return;
    const int low = static_cast<int>(slider->minValue);
    n = std::max(low, std::min(n, JadeBalance()));
    slider->SetValue(static_cast<float>(n));
    if (PrimoGemInputField) PrimoGemInputField->SetText(Price(n, Rate));
}

void MiniGameTicketConverter::Convert() {
    if (!usable || !slider || !MoneyManager::Instance) return;
    const int tickets = static_cast<int>(slider->value());
    if (tickets == 0) {
        engine::Log::Info("Can't convert 0 credit to jade");
        return;
    }
    MoneyManager::Instance->ConvertPrimogemToMiniGameTicket(tickets, Rate);
}
