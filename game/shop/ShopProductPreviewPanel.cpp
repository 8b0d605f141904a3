/*
 * Fills the shared preview panel and shows or hides it. Both Setup methods keep one order: clear
 * the old tiles, open the panel, set the text, then build the new tiles through the template
 * callbacks. Panel parts that are not set are skipped, so the rest still shows.
 */
#include "game/shop/ShopProductPreviewPanel.h"

#include "engine/core/GameObject.h"
#include "game/catalogue/CharacterClothing.h"
#include "game/core/AudioManager.h"
#include "game/core/SoundEvents.h"
#include "game/shop/RewardTile.h"
#include "game/warp/collection/CostumeUI.h"

void ShopProductPreviewPanel::Awake() {
    // The first panel stays the shared one; a later one takes its whole game object down with it.
    if (Instance && Instance != this) {
        engine::Destroy(gameObject);
        return;
    }
    Instance = this;
}

void ShopProductPreviewPanel::OnDestroy() {
    // A duplicate being destroyed must not clear the pointer to the panel in use.
    if (Instance == this) Instance = nullptr;
}

void ShopProductPreviewPanel::ClearTiles() {
    if (!productsPreviewHolder) return;
    // Backwards, so the indexes still to come hold even if a child leaves the list.
    for (int i = productsPreviewHolder->childCount() - 1; i >= 0; --i) {
        engine::GameObject* tile = productsPreviewHolder->GetChild(i);
        // Destroyed at the end of the frame: hide it now so the new tiles lay out alone.
        tile->SetActive(false);
        engine::Destroy(tile);
    }
}

void ShopProductPreviewPanel::SetupDescription(const std::string& description, engine::SpritePtr icon, float fontSize) {
    ClearTiles();
    Open();
    if (previewText) {
        previewText->text = description;
        previewText->fontSize = fontSize;
    }
    if (productPreviewPrefab && productsPreviewHolder)
        if (engine::Image* tile = productPreviewPrefab(productsPreviewHolder)) tile->sprite = icon ? icon : emptySprite;
}

void ShopProductPreviewPanel::SetupRewards(const std::string& description, const std::vector<std::shared_ptr<CharacterClothing>>& costumes,
                                           float fontSize, bool playPurchaseCompleteAudio) {
    ClearTiles();
    Open();
    if (previewText) {
        previewText->text = description;
        previewText->fontSize = fontSize;
    }
    if (playPurchaseCompleteAudio && AudioManager::Instance && SoundEvents::Instance)
        AudioManager::Instance->PlayOneShot(SoundEvents::Instance->purchaseComplete);
    // Checked only here, so the text and the sound come even when no tile can be built.
    if (!rewardPreviewPrefab || !productsPreviewHolder) return;
    for (const auto& costume : costumes) {
        if (!costume) continue;
        if (CostumeUI* tile = rewardPreviewPrefab(productsPreviewHolder)) {
            tile->Setup(*costume);
            // A tile without a RewardTile keeps its pictures as Setup left them.
            if (auto* reward = tile->GetComponent<RewardTile>()) reward->Show(*costume);
        }
    }
}

void ShopProductPreviewPanel::Open() {
    if (previewPanel) previewPanel->SetActive(true);
}

void ShopProductPreviewPanel::Close() {
    if (previewPanel) previewPanel->SetActive(false);
}
