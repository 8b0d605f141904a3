/*
 * Runs the order form from price loading to the result popup. Opening the form fetches the prices,
 * and until they arrive CanSend keeps the button closed. A press goes through
 * CheckValidRequestAndSend, whose popup starts SendRequestToServer on confirmation; that sends the
 * order, refreshes the balance and the order list, then reports. The flags sending and
 * fetchingPrices keep one request of each kind running at a time, and ordersToShowAfter holds Send
 * back after a lost answer.
 */
#include "game/tailor/TailorFormHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/ui/IAPLoadingOverlay.h"
#include "game/core/ui/UIPopup.h"
#include "game/shop/CreditManager.h"
#include "game/tailor/TailorShopHandler.h"

namespace {
// Without a popup instance nothing is shown and the confirm callback is dropped, so no order can
// start unconfirmed.
void Popup(const std::string& text, std::function<void()> confirm, bool showCancel) {
    if (UIPopup::Instance) UIPopup::Instance->OpenPopup(text, std::move(confirm), nullptr, true, showCancel);
}

// Length in UTF-16 code units, as the service counts it.
std::size_t Utf16Length(const std::string& text) {
    std::size_t units = 0;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte gives the length of the character. Four-byte characters lie outside the
        // basic plane and take a surrogate pair, so they count 2: "é" is 2 bytes and 1 unit, an
        // emoji of 4 bytes is 2 units.
        const std::size_t bytes = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        units += bytes == 4 ? 2 : 1;
        i += bytes;
    }
    return units;
}
}  // namespace

void TailorFormHandler::Awake() {
    if (makeClient) tailorAPIHandler = makeClient();
    // The fallback client has an empty base URL and fails each call as offline, so the other
    // methods use the pointer without a null check once Awake has run.
    if (!tailorAPIHandler) tailorAPIHandler = std::make_unique<TailorAPIHandler>("", nullptr);
}

void TailorFormHandler::Start() {
    if (!sendRequestButton) return;
    engine::Handle<TailorFormHandler> self(this);
    sendRequestButton->onClick.AddListener([self] {
        if (self) self->CheckValidRequestAndSend();
    });
}

// Every opening of the form asks again for prices it does not have yet. The form's requests run on
// tasks bound to the component, so hiding the form mid-request never leaves them hanging.
void TailorFormHandler::OnEnable() {
    // The flag stops a second fetch when the form is closed and reopened during the first; a
    // failed fetch leaves the prices unset, so the next opening tries again.
    if (!tailorConfiguration && !fetchingPrices) engine::StartTask(FetchPrices(), Anchor());
}

void TailorFormHandler::Update() {
    if (creditAmountText && CreditManager::Instance) creditAmountText->text = CreditManager::Instance->currentBalanceString;
    if (sendRequestButton) sendRequestButton->interactable = CanSend();
}

engine::Routine TailorFormHandler::FetchPrices() {
    fetchingPrices = true;
    auto fetch = tailorAPIHandler->GetTailorConfiguration();
    const auto configuration = co_await fetch;
    // Cleared before the result is looked at, or a failure would block every later attempt.
    fetchingPrices = false;
    if (!configuration) {
        if (orderCostText) orderCostText->text = PRICES_FAILED_TEXT;
        co_return;
    }
    tailorConfiguration = configuration;
    requestPriceString = "Each order costs " + std::to_string(configuration->requestCost) +
                         "<sprite name=quill-coin>, rejected orders will be refunded" +
                         "\nThe costume when finished will be delivered to your inventory and available in the tailor shop for other "
                         "players to purchase. \nYou will receive <color=yellow>" +
                         std::to_string(configuration->resellPercentage) +
                         "%</color> of the<sprite name=quill-coin> used by other players to purchase your costume";
    if (orderCostText) orderCostText->text = requestPriceString;
}

bool TailorFormHandler::CanSend() const {
    if (!tailorConfiguration || sending) return false;
    if (ordersToShowAfter < 0) return true;
    const TailorShopHandler* shop = shopHandler.Get();
    // If the answer was lost when the count stood at 3, Send stays closed at 3 and opens at 4.
    // Without a shop there is no list to wait for, and Send is open.
    return !shop || shop->OrderListReads() > ordersToShowAfter;
}

bool TailorFormHandler::ValidImage() const {
    return referenceImage && referenceImage->sprite && referenceImage->sprite->name != EMPTY_SPRITE_NAME;
}

// At least 6 units: "hello" is too short, "hello!" passes, and so do three emoji of 2 units each.
bool TailorFormHandler::ValidMessage(const std::string& text) { return Utf16Length(text) > 5; }

void TailorFormHandler::CheckValidRequestAndSend() {
    if (!CanSend()) return;
    const std::string text = message ? message->text : std::string();
    // Either one is enough, so a short or empty description is accepted beside a picture.
    if (!ValidImage() && !ValidMessage(text)) {
        Popup("Description and reference image must not both be empty!", nullptr, true);
        return;
    }
    engine::Handle<TailorFormHandler> self(this);
    Popup("Send a custom costume order for " + std::to_string(tailorConfiguration->requestCost) +
              "<sprite name=quill-coin>?\n TockTock coins<sprite name=quill-coin> will be refunded if your order is rejected",
          [self] {
              // Checked again because the state may have changed while the popup was open; this
              // also keeps a repeated confirmation from starting a second order.
              if (self && self->CanSend()) engine::StartTask(self->SendRequestToServer(), self->Anchor());
          },
          true);
}

engine::Routine TailorFormHandler::SendRequestToServer() {
    using Outcome = TailorAPIHandler::OrderReply::Outcome;
    // Set before the first wait and held until the balance and list are refreshed, so Send stays
    // closed all that time.
    sending = true;
    std::optional<IAPLoadingOverlay::Busy> busy;
    busy.emplace();
    const std::string text = message ? message->text : std::string();
    // The shared pointer keeps the texture alive if the player removes the picture while the order
    // is on its way.
    std::shared_ptr<engine::Texture> picture = ValidImage() ? referenceImage->sprite->texture : nullptr;
    auto send = tailorAPIHandler->SendRequest(text, picture, TIMEOUT_SECONDS, nullptr);
    const auto reply = co_await send;
    if (CreditManager::Instance) {
        auto balance = CreditManager::Instance->UpdateBalance(true);
        co_await balance;
    }
    // An order that went out, or may have, shows in the player's list; a lost answer must be seen there
    // before Send opens again, or a second press orders and charges it twice.
    bool listed = false;
    if (reply.outcome != Outcome::Refused) {
        TailorShopHandler* shop = shopHandler.Get();
        // Taken before the refresh below, so that a successful read there already counts as the
        // one Send waits for.
        if (reply.outcome == Outcome::Unknown && shop) ordersToShowAfter = shop->OrderListReads();
        if (shop) {
            auto refresh = shop->RefreshOrderStatus();
            listed = co_await refresh;
        }
    }
    // The overlay goes before any popup opens.
    busy.reset();
    sending = false;
    const auto& response = reply.response;
    // The order of the branches matters: a lost answer is handled first, and the balance message
    // is tested before the outcome, so a reply carrying it is never reported as a sent order.
    if (reply.outcome == Outcome::Unknown) {
        if (listed) {
            // The handle is read again, since the shop may have gone during the waits above.
            if (TailorShopHandler* shop = shopHandler.Get()) shop->ShowOrders();
        }
        Popup(listed ? UNCONFIRMED_LISTED_TEXT : UNCONFIRMED_UNREAD_TEXT, nullptr, false);
    } else if (response && response->message && response->message->find("Not enough balance") != std::string::npos) {
        Popup("Not enough TockTock coin<sprite name=quill-coin>to order a custom costume!", nullptr, false);
    } else if (reply.outcome == Outcome::Refused) {
        // An error reply is never a sent order.
        Popup("And error occured while sending the costume order!", nullptr, false);
    } else {
        const int eta = tailorConfiguration ? tailorConfiguration->eta : 0;
        Popup("Order sent successfully!\nEstimated time to complete your order is " + std::to_string(eta) + " hours", nullptr, false);
    }
}
