#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"

// The ticket converter panel: a slider and a field choose how many minigame tickets to buy with Stellar
// Jade at a fixed rate; the price field shows what they cost.
class MiniGameTicketConverter : public engine::Component {
public:
    engine::Slider* slider = nullptr;
    engine::Button* confirmButton = nullptr;
    engine::InputField* MiniGameTicketField = nullptr;
    engine::InputField* PrimoGemInputField = nullptr;
    // Stellar Jade per ticket.
    int Rate = 100;

    void Start() override;
    void Update() override;
    void OnSliderValueChanged(float value);
    void OnCreditInputFieldChanged(const std::string& value);
    void Convert();
    // False when the rate was refused at start.
    bool IsUsable() const { return usable; }

private:
    bool usable = true;
};
