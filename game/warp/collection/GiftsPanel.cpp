/*
 * Fills the gift grid from the catalogue, the saved inventory and the jade balance. OnEnable
 * rebuilds at once if the catalogue is loaded; otherwise it raises a flag that Update polls until
 * one Rebuild can run. Rebuild may be repeated, as it clears the earlier list and buttons before
 * spawning new ones.
 */
#include "game/warp/collection/GiftsPanel.h"

#include "engine/core/GameObject.h"
#include "game/core/AssetsManager.h"
#include "game/core/DataPersistenceManager.h"
#include "game/core/MoneyManager.h"
#include "game/warp/collection/GiftButton.h"

using supabase::QuillFramework::Scripts::SaveLoadSystem::DataPersistenceManager;

void GiftsPanel::OnEnable() {
    waitingForCatalogue = !AssetsManager::Instance || !AssetsManager::Instance->allAssetsLoaded;
    if (!waitingForCatalogue) Rebuild();
}

void GiftsPanel::Update() {
    if (!waitingForCatalogue || !AssetsManager::Instance || !AssetsManager::Instance->allAssetsLoaded) return;
    waitingForCatalogue = false;
    Rebuild();
}

void GiftsPanel::Rebuild() {
    giftsDictionary.clear();
    auto* assets = AssetsManager::Instance;
    auto* persistence = DataPersistenceManager::instance;
    if (assets && persistence && persistence->gameData)
        for (const auto& owned : persistence->gameData->obtainedItems) {
            if (owned.itemType != ItemType::Item) continue;
            // An owned id that the catalogue cannot resolve is left out of the grid.
            if (auto item = assets->GetMiscellaneousItemByID(owned.itemID)) giftsDictionary.emplace_back(item, owned.quantity);
        }
    // Walking from the last child down keeps the remaining indexes valid even if a destroyed child
    // leaves the list at once.
    if (giftsHolder)
        for (int i = giftsHolder->childCount() - 1; i >= 0; --i) engine::Destroy(giftsHolder->GetChild(i));
    spawnedGifts.clear();
    if (!giftButtonTemplate || !giftsHolder) return;
    auto spawn = [this](const std::shared_ptr<Item>& item, int count) {
        if (GiftButton* b = giftButtonTemplate(giftsHolder)) {
            b->Setup(item, count);
            spawnedGifts.push_back(b);
        }
    };
    // Spawned first to head the grid, with the jade balance as its count, so 250 jade reads "99+".
    if (assets)
        if (auto jade = assets->GetMiscellaneousItemByID(GiftButton::JADE_GIFT_ID))
            spawn(jade, MoneyManager::Instance ? MoneyManager::Instance->stellarJade.amount : 0);
    for (const auto& [item, count] : giftsDictionary) spawn(item, count);
}
