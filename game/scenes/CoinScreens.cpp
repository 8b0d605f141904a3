/*
 * Wires the coin features together through static hooks rather than direct pointers. Build makes
 * the credit manager, then gives the shop, the banner page and the cloud save panel small
 * functions that look up CreditManager::Instance on each call and cope with a missing one. The
 * converter is built as a hidden overlay whose own buttons convert and close, and the shop panel
 * gets the button that shows it. SignedIn is the one sign-in test shared by the manager and the
 * shop.
 */
#include "game/scenes/CoinScreens.h"

#include "auth/SupabaseManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/account/ReferralManager.h"
#include "game/account/UserPanel.h"
#include "game/core/ui/CloudSavePanel.h"
#include "game/core/ui/UIButton.h"
#include "game/shop/CreditSessionLink.h"
#include "game/core/ui/UiBuilder.h"
#include "game/shop/CreditManager.h"
#include "game/shop/ShopHandler.h"
#include "game/shop/StellarJadeConverter.h"
#include "game/warp/ui/BannerHandler.h"
#include "game/core/ui/ContentSprites.h"

using engine::Color;
using engine::GameObject;
using engine::TextAnchor;
using QuillFramework::Auth::SupabaseManager;

namespace {
// The instance is tested first, so the answer is simply false while no auth manager exists.
bool SignedIn() { return SupabaseManager::Instance && SupabaseManager::Instance->IsSingedIn(); }

}  // namespace

CreditManager* CoinScreens::BuildManager(engine::Scene& scene) {
    GameObject* root = scene.CreateGameObject("CreditManager");
    auto* manager = root->AddComponent<CreditManager>();
    // The sources are functions, not values, so a later sign-in or a renewed token is seen at the
    // next call.
    manager->signedInSource = SignedIn;
    manager->accessTokenSource = []() -> std::optional<std::string> {
        // SignedIn has already tested the instance, so the dereference is only reached when it
        // exists; signed out gives nullopt rather than an empty token.
        return SignedIn() ? SupabaseManager::Instance->GetAccessToken() : std::nullopt;
    };
    root->AddComponent<CreditSessionLink>();
    return manager;
}

StellarJadeConverter* CoinScreens::BuildConverter(engine::Scene& scene) {
    GameObject* canvas = UiBuilder::Canvas(scene, "StellarJadeConverter", 36);
    auto* converter = canvas->AddComponent<StellarJadeConverter>();
    UiBuilder::FillPanel(canvas, "Dim", Color(0, 0, 0, 0.6f));
    // Child areas count from the box's own lower left corner, with y going up: the title at y 310
    // and 50 high ends at 360, inside the box's 380.
    GameObject* box = UiBuilder::Panel(canvas, "Box", {40, 290, 460, 380}, UiBuilder::PAPER)->gameObject;
    UiBuilder::Label(box, "Title", {20, 310, 420, 50}, "Coins to Stellar Jade", 30, TextAnchor::MiddleCenter, UiBuilder::INK);
    UiBuilder::Label(box, "Hint", {20, 268, 420, 36}, "Pick the coins to convert", 22, TextAnchor::MiddleCenter, UiBuilder::INK);
    UiBuilder::Panel(box, "CoinIcon", {30, 200, 48, 48}, Color::White(), ContentSprites::Get("quill-coin"));
    converter->creditAmountText = UiBuilder::NumberField(box, "ConverterCoins", {84, 196, 130, 56}, true);
    UiBuilder::Panel(box, "JadeIcon", {236, 200, 48, 48}, Color::White(), ContentSprites::Get("stellar-jade"));
    converter->stellarJadeAmountText = UiBuilder::NumberField(box, "ConverterJade", {290, 196, 140, 56}, false);
    GameObject* track = UiBuilder::Panel(box, "CoinSlider", {30, 124, 400, 32}, Color(0.6f, 0.6f, 0.65f, 1))->gameObject;
    converter->slider = track->AddComponent<engine::Slider>();
    converter->slider->wholeNumbers = true;
    // The slider starts with a top of 0, so it offers no coins until maxValue is raised.
    converter->slider->maxValue = 0;
    engine::Image* fill = UiBuilder::FillPanel(track, "Fill", Color(0.35f, 0.55f, 0.95f, 1));
    // The fill lies over the track and must not take the pointer, or drags would hit it instead of
    // the slider.
    fill->raycastTarget = false;
    converter->slider->fillRect = engine::RectTransform::Of(fill->gameObject);
    // Full height and no width, the picture of a slider at 0.
    converter->slider->fillRect->anchorMax = {0, 1};
    // A knob on the fill's end, so the bar reads as something to drag even when full or empty.
    GameObject* handle = UiBuilder::Centered(track, "CoinSliderHandle", {0, 0}, {44, 44});
    auto* handleRect = engine::RectTransform::Of(handle);
    // Pinned to the track's left end at mid height; at 44 against the track's 32, the knob stands
    // out 6 above and below.
    handleRect->anchorMin = handleRect->anchorMax = {0, 0.5f};
    engine::Image* knob = handle->AddComponent<engine::Image>();
    knob->sprite = ContentSprites::Get("ui/knob");
    knob->raycastTarget = false;
    converter->slider->handleRect = handleRect;
    converter->confirmButton =
        UiBuilder::Button(box, "ConvertCoins", {30, 28, 190, 68}, UiBuilder::CONFIRM, "Convert", 26, [converter] { converter->Convert(); });
    converter->confirmButton->gameObject->AddComponent<UIButton>();
    // It takes the same area as the Convert button, so only one of the two should show at a time;
    // the converter holds both to choose between them.
    converter->userNotLoggedInText =
        UiBuilder::Label(box, "UserNotLoggedIn", {30, 28, 190, 68}, "Sign in to convert coins", 20, TextAnchor::MiddleCenter, UiBuilder::INK)->gameObject;
    UiBuilder::Button(box, "CloseJadeConverter", {240, 28, 190, 68}, UiBuilder::CANCEL, "Close", 26, [canvas] { canvas->SetActive(false); })
        ->gameObject->AddComponent<UIButton>();
    // Hidden last, once the converter has all its widgets; the close button hides this same
    // canvas, so opening means activating the canvas again.
    canvas->SetActive(false);
    return converter;
}

// Both pointers may be null: without an account panel the referral reward is not linked, and
// without a shop panel the converter is built but gets no opening button here.
void CoinScreens::Build(engine::Scene& scene, ShopHandler* shop, UserPanel* account) {
    // The returned pointer is not needed, because the hooks below go through
    // CreditManager::Instance.
    BuildManager(scene);
    ShopHandler::isSignedIn = SignedIn;
    ShopHandler::checkCreditBalance = [] {
        if (CreditManager::Instance) CreditManager::Instance->CheckBalance(true);
    };
    // With no manager the shop reads a balance of "0".
    ShopHandler::creditBalance = [] { return std::to_string(CreditManager::Instance ? CreditManager::Instance->CurrentBalance : 0); };
    BannerHandler::currentBalanceString = [] { return CreditManager::Instance ? CreditManager::Instance->currentBalanceString : std::string("0"); };
    CloudSavePanel::addUserObtainedItems = [] {
        if (CreditManager::Instance) CreditManager::Instance->AddUserObtainedItems();
    };
    // The referral manager is looked up on the account panel's own object, so it must be attached
    // there before this runs.
    if (account)
        if (auto* referral = account->gameObject->GetComponent<QuillFramework::Referral::ReferralManager>())
            referral->OnReferralCodeRedeemed.Subscribe([] {
                if (ShopHandler::Instance) ShopHandler::Instance->ObtainedRedeemCodeReward();
            });

    StellarJadeConverter* converter = BuildConverter(scene);
    if (shop && shop->shopPanel) {
        GameObject* panel = converter->gameObject;
        engine::Button* open =
            UiBuilder::Button(shop->shopPanel, "OpenJadeConverter", {404, 884, 120, 56}, UiBuilder::GOLD, "Coins to jade", 17, [panel] { panel->SetActive(true); });
        open->gameObject->AddComponent<UIButton>();
        // The button's caption is a child text, and its result is used unchecked, so the button
        // must have one; true also finds inactive children.
        open->gameObject->GetComponentInChildren<engine::Text>(true)->color = UiBuilder::INK;
    }
}
