/*
 * Fills one tailor shop tile and handles its purchase press. Setup attaches the preview listener
 * first, so an owned costume can still be previewed, then either shows "Obtained" and stops, or
 * shows the price and stores the callback that Purchase runs. A null clothing group is accepted:
 * the tile then has no icon and counts as not owned.
 */
#include "game/tailor/ShopOrderCostume.h"

#include "engine/core/GameObject.h"
#include "engine/os/Analytics.h"
#include "engine/ui/RichText.h"
#include "game/catalogue/ClothingGroup.h"
#include "game/core/AssetsManager.h"
#include "game/shop/ShopProductPreviewPanel.h"
#include "game/core/ui/ContentSprites.h"

std::string ShopOrderCostume::PreviewText(int price, const std::string& userName) {
    return "Purchase this custom skin for " + std::to_string(price) +
           "<sprite name=quill-coin>?\n<size=15>This custom costume was requested by " + engine::RichText::Escape(userName) + "</font>";
}

void ShopOrderCostume::Setup(std::shared_ptr<ClothingGroup> group, const TailorAPIHandler::CostumeOrderPublicInfo& publicInfo,
                             std::function<void()> onPurchase) {
    clothingGroup = std::move(group);
    // Reads the member, since the parameter was moved from on the line above and is now null.
    const engine::SpritePtr sprite = clothingGroup ? ContentSprites::Get(clothingGroup->icon) : nullptr;
    previewButton = GetComponent<engine::Button>();
    if (previewButton) {
        const std::string description = PreviewText(publicInfo.price, publicInfo.userName);
        // The text and sprite are captured by value because publicInfo is only a reference and the
        // click comes after Setup has returned.
        previewButton->onClick.AddListener([description, sprite] {
            if (ShopProductPreviewPanel::Instance) ShopProductPreviewPanel::Instance->SetupDescription(description, sprite, 24);
        });
    }
    if (icon) icon->sprite = sprite;
    if (ownerText) ownerText->text.clear();
    const bool owned = clothingGroup && AssetsManager::Instance && AssetsManager::Instance->AlreadyObtainedClothingGroup(clothingGroup.get());
    if (owned) {
        if (priceText) priceText->text = "Obtained";
        if (purchaseButton) {
            purchaseButton->interactable = false;
            purchaseButton->gameObject->SetActive(false);
        }
        if (obtainedText) obtainedText->SetActive(true);
        // Leaves before the callback is stored, so Setup gives an owned tile nothing to buy with.
        return;
    }
    if (priceText) priceText->text = std::to_string(publicInfo.price) + "<sprite name=quill-coin>";
    purchaseEvent = std::move(onPurchase);
}

void ShopOrderCostume::Purchase() {
    if (purchaseEvent) purchaseEvent();
    engine::Analytics::LogAppEvent("order_costume_purchase_clicked", 1, clothingGroup ? clothingGroup->packID : std::string(),
                                   "Player pressed on the purchase button of an item in Tailor Shop");
}
