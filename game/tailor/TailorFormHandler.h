#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/tailor/TailorAPIHandler.h"

// The tailor's order form: a description and an optional reference picture, sent for the price the
// service asks once the player confirms it. Signed-in players only (the tailor shop opens it).
class TailorFormHandler : public engine::Component {
public:
    static constexpr const char* EMPTY_SPRITE_NAME = "empty-sprite";
    static constexpr float TIMEOUT_SECONDS = 10;
    static constexpr const char* PRICES_FAILED_TEXT = "The tailor's prices could not be loaded. Open the form again to try once more.";

    engine::Text* message = nullptr;
    engine::Image* referenceImage = nullptr;
    engine::Button* sendRequestButton = nullptr;
    engine::Text* orderCostText = nullptr;
    engine::Text* creditAmountText = nullptr;
    // Set by the scene: the client (none: offline); read when the component wakes.
    std::function<std::unique_ptr<TailorAPIHandler>()> makeClient;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void Update() override;

    void CheckValidRequestAndSend();
    engine::Routine SendRequestToServer();
    bool ValidImage() const;
    static bool ValidMessage(const std::string& message);

    const std::optional<TailorAPIHandler::TailorConfiguration>& Configuration() const { return tailorConfiguration; }
    // Send is open only while the prices are known and no order is on its way.
    bool CanSend() const { return tailorConfiguration.has_value() && !sending; }

private:
    engine::Routine FetchPrices();

    std::unique_ptr<TailorAPIHandler> tailorAPIHandler;
    std::string requestPriceString;
    std::optional<TailorAPIHandler::TailorConfiguration> tailorConfiguration;
    bool fetchingPrices = false;
    bool sending = false;
};
