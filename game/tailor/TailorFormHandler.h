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

class TailorShopHandler;

// The tailor's order form: a description and an optional reference picture, sent for the price the
// service asks once the player confirms it. Signed-in players only (the tailor shop opens it).
class TailorFormHandler : public engine::Component {
public:
    static constexpr const char* EMPTY_SPRITE_NAME = "empty-sprite";
    static constexpr float TIMEOUT_SECONDS = 10;
    static constexpr const char* PRICES_FAILED_TEXT = "The tailor's prices could not be loaded. Open the form again to try once more.";
    // An order whose answer was lost: the player's orders are the only way to know.
    static constexpr const char* UNCONFIRMED_LISTED_TEXT = "Your order may have gone through.\nIt is in \"Your orders\" if it did.";
    static constexpr const char* UNCONFIRMED_UNREAD_TEXT = "Your order may have gone through.\nOpen the tailor shop to see your orders.";

    engine::Text* message = nullptr;
    engine::Image* referenceImage = nullptr;
    engine::Button* sendRequestButton = nullptr;
    engine::Text* orderCostText = nullptr;
    engine::Text* creditAmountText = nullptr;
    // Set by the scene: the client (none: offline); read when the component wakes.
    std::function<std::unique_ptr<TailorAPIHandler>()> makeClient;
    // The shop face whose "Your orders" the form refreshes after an order; set by the scene.
    engine::Handle<TailorShopHandler> shopHandler;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void Update() override;

    void CheckValidRequestAndSend();
    engine::Routine SendRequestToServer();
    bool ValidImage() const;
    static bool ValidMessage(const std::string& message);

    const std::optional<TailorAPIHandler::TailorConfiguration>& Configuration() const { return tailorConfiguration; }
    // Send is open only while the prices are known, no order is on its way, and the player has seen their
    // orders since one whose answer was lost.
    bool CanSend() const;
    bool AwaitingOrderList() const { return ordersToShowAfter >= 0; }

private:
    engine::Routine FetchPrices();

    std::unique_ptr<TailorAPIHandler> tailorAPIHandler;
    std::string requestPriceString;
    std::optional<TailorAPIHandler::TailorConfiguration> tailorConfiguration;
    bool fetchingPrices = false;
    bool sending = false;
    // After an order whose answer was lost: the shop's count of order-list reads at that moment; Send stays
    // closed until the list has been read again. -1: nothing to wait for.
    int ordersToShowAfter = -1;
};
