/*
 * Runs one gift cell from display to giving: it shows the picture, name and count, and on a press
 * takes payment, passes the gift to the doll and floats a popup from the doll's eye. Ordinary
 * gifts come out of the save record, while the one whose ID is JADE_GIFT_ID is charged to
 * MoneyManager. Both routes check the stock, ask the doll, take payment and only then trigger the
 * reaction, so a refusal costs nothing.
 */
#include "game/warp/collection/GiftButton.h"

#include <algorithm>

#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/os/Analytics.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/DataPersistenceManager.h"
#include "game/core/MoneyManager.h"
#include "game/core/Utils.h"
#include "game/catalogue/Character.h"
#include "game/warp/collection/CharacterHandler.h"
#include "game/warp/collection/CollectionArt.h"
#include "game/core/ui/UiTweens.h"

using supabase::QuillFramework::Scripts::SaveLoadSystem::DataPersistenceManager;

// Bound on set-up as well as on start, so a button made this frame already answers.
void GiftButton::Start() { Bind(); }

void GiftButton::Bind() {
    if (button && !bound) {
        bound = true;
        button->onClick.AddListener([this] { GiftCharacter(); });
    }
}

// 99 is written as it is, while 100 and above share one label so the text stays short.
std::string GiftButton::CountText(int quantity) { return quantity >= 100 ? "99+" : std::to_string(quantity); }

void GiftButton::Setup(const std::shared_ptr<Item>& gift, int quantity) {
    Bind();
    // Null is allowed: the name is emptied and GiftCharacter ignores presses.
    giftData = gift;
    if (giftName) giftName->SetText(gift ? gift->itemName : std::string());
    if (giftImage && gift) {
        giftImage->sprite = CollectionArt::Get(gift->splashArt);
        if (giftImage->sprite) {
            const float side = IMAGE_AREA / std::max(giftImage->sprite->width(), giftImage->sprite->height());
            giftImage->rectTransform()->sizeDelta = {side, side};
        }
    }
    if (quantityCount) quantityCount->text = CountText(quantity);
}

void GiftButton::GiftCharacter() {
    auto* doll = CharacterHandler::Instance;
    if (!doll || !doll->currentCharacter || !giftData) return;
    const float scale = doll->rectTransform ? doll->rectTransform->localScale.x : 1;
    // The doll's scale tells whether it is in the middle of a zoom: 1.5 is refused, while 1
    // passes. A doll without a rect counts as scale 1.
    if (Utils::Between(scale, 1.05f, 1.95f)) {
        engine::Log::Info("Cannot gift a character that is animating");
        return;
    }
    if (giftData->itemID == JADE_GIFT_ID) {
        GiftStellarJade();
        return;
    }
    auto* persistence = DataPersistenceManager::instance;
    GameData* record = persistence && persistence->gameData ? &*persistence->gameData : nullptr;
    const ObtainedItem* owned = record ? record->GetObtainedItem(giftData->itemID) : nullptr;
    // No save data, no entry and an empty stack all end here, before the doll is asked.
    if (!owned || owned->quantity <= 0) {
        engine::Log::Info("Not enough item of ID: " + giftData->itemID);
        return;
    }
    // A gift the character has no feeling for is refused before the item is taken.
    if (!doll->AcceptsGift(giftData.get())) return;
    // The item leaves first, so a reaction that saves writes the finished gift.
    const ObtainedItem taken = *owned;
    // `taken` is a copy because `owned` may point into the record this call changes. For the same
    // reason the entry is looked up again afterwards, and no entry left means zero.
    record->RemoveItemObtained(taken, 1);
    const ObtainedItem* left = record->GetObtainedItem(giftData->itemID);
    const int remaining = left ? left->quantity : 0;
    doll->ReceiveGift(giftData);
    SpawnGiftReceivedPopup(1);
    if (quantityCount) quantityCount->text = CountText(remaining);
    engine::Analytics::LogEvent("gift_button_clicked", 1,
                                {{"fb_content_id", giftData->itemID}, {"fb_description", "Player gifted an item to character"}});
}

// Relies on GiftCharacter having checked giftData before handing over.
void GiftButton::GiftStellarJade() {
    auto* money = MoneyManager::Instance;
    if (!money || money->stellarJade.amount <= JADE_GIFT_AMOUNT) {
        engine::Log::Info("Not enough stellar jade to gift character");
        return;
    }
    auto* doll = CharacterHandler::Instance;
    if (!doll || !doll->AcceptsGift(giftData.get())) return;
    // Charged before the reaction, so jade it returns is saved together with the charge.
    if (!money->Consume(Currency(CurrencyType::StellarJade, JADE_GIFT_AMOUNT))) return;
    doll->ReceiveGift(giftData);
    SpawnGiftReceivedPopup(JADE_GIFT_AMOUNT);
}

void GiftButton::SpawnGiftReceivedPopup(int quantity) {
    auto* doll = CharacterHandler::Instance;
    if (!receivedPopupTemplate || !doll || !doll->eye) return;
    engine::GameObject* eyeObject = doll->eye->gameObject;
    engine::GameObject* popup = receivedPopupTemplate(eyeObject);
    if (!popup) return;
    engine::GameObject* holder = eyeObject->parent();
    engine::GameObject* grandparent = holder ? holder->parent() : nullptr;
    auto* rt = engine::RectTransform::Ensure(popup);
    // The eye's position plus its holder's is the eye's place as seen from the grandparent,
    // provided the anchors agree. An eye at (10, 40) in a holder at (5, 100) gives (15, 140), so
    // the popup starts at (65, 155) and drifts to (95, 185).
    engine::Vector2 at = doll->eyeRectTransform ? doll->eyeRectTransform->anchoredPosition : engine::Vector2{};
    if (holder)
        if (auto* holderRect = engine::RectTransform::Of(holder)) at += holderRect->anchoredPosition;
    if (grandparent) popup->SetParent(grandparent);
    // Scale and position are written after the move to the new parent, so whatever the move does
    // to them is overwritten.
    popup->transform()->localScale = {1, 1, 1};
    if (auto* image = popup->GetComponentInChildren<engine::Image>(true); image && giftData) image->sprite = CollectionArt::Get(giftData->splashArt);
    if (auto* text = popup->GetComponentInChildren<engine::Text>(true)) text->text = "+" + std::to_string(quantity);
    rt->anchoredPosition = at + engine::Vector2{50, 15};
    UiTweens::Anchored(rt, rt->anchoredPosition + engine::Vector2{30, 30}, 1);
    // The fade lasts as long as the drift and destroys the popup at its end. A popup without a
    // group gets a delayed destroy of the same length, so neither kind stays on the doll.
    if (auto* group = popup->GetComponent<engine::CanvasGroup>()) {
        auto fade = UiTweens::Fade(group, 0, 1);
        // Cubic easing keeps the popup readable early on: halfway through, only an eighth of the
        // fade is done.
        fade->SetEase(engine::Ease::InCubic);
        fade->OnComplete([popup] { engine::Destroy(popup); });
    } else {
        engine::Destroy(popup, 1);
    }
}
