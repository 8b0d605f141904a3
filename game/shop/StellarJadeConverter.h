#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"

// The panel that turns the player's coins on the credit service into Stellar Jade at the service's rate:
// a slider and a field pick the coins, a second field shows the jade they give.
class StellarJadeConverter : public engine::Component {
public:
    static constexpr const char* conversionProductID = "com.quillfen.loopline.jadepack.1.items_36";
    static constexpr const char* PURCHASE_FAILED = "Failed to purchase item";

    engine::Slider* slider = nullptr;
    engine::Button* confirmButton = nullptr;
    engine::GameObject* userNotLoggedInText = nullptr;
    engine::InputField* stellarJadeAmountText = nullptr;
    engine::InputField* creditAmountText = nullptr;

    void Start() override;
    void Update() override;
    void Convert();
    void OnSliderValueChanged(float value);
    void OnCreditInputFieldChanged(const std::string& value);

    // A float as its general form with 7 significant digits ("1500", "1E+07").
    static std::string FloatText(float value);
    // coins x rate, worked out in 64 bits and kept within what a balance holds.
    static int StellarJadeFor(int coins, int rate);

private:
    static engine::Routine Converting(int coins);
};
