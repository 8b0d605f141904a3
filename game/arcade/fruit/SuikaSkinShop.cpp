/*
 * Builds one entry per skin pack and shows it as buyable, selectable or in use. SpawnSkinPacks
 * wires the buttons once, at start. RefreshSkins then works out every entry's state afresh from
 * the save record and the manager's current pack, so it has to run after a change to either.
 * Buying a pack doesn't select it.
 */
#include "game/arcade/fruit/SuikaSkinShop.h"

#include "engine/core/Log.h"
#include "engine/os/Analytics.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/arcade/fruit/FruitSkinButton.h"
#include "game/arcade/fruit/SuikaGameManager.h"
#include "game/core/AssetsManager.h"
#include "game/core/AudioManager.h"
#include "game/core/DataPersistenceManager.h"
#include "game/core/MoneyManager.h"
#include "game/core/SoundEvents.h"

using supabase::QuillFramework::Scripts::SaveLoadSystem::DataPersistenceManager;

namespace {
// Without a save record nothing counts as owned, so each pack offers only its purchase button.
bool Owned(const SuikaSkinPack& pack) {
    DataPersistenceManager* save = DataPersistenceManager::instance;
    return save && save->gameData && save->gameData->HasObtainedItem(pack.skinPackID);
}
}  // namespace

void SuikaSkinShop::Open() {
    if (backgroundDim) backgroundDim->SetActive(true);
    if (shopPanel) shopPanel->SetActive(true);
}

void SuikaSkinShop::Close() {
    if (backgroundDim) backgroundDim->SetActive(false);
    if (shopPanel) shopPanel->SetActive(false);
}

void SuikaSkinShop::Start() { SpawnSkinPacks(); }

void SuikaSkinShop::Update() {
    if (currentStellarJade && MoneyManager::Instance) currentStellarJade->text = std::to_string(MoneyManager::Instance->stellarJade.amount);
}

void SuikaSkinShop::SpawnSkinPacks() {
    if (!AssetsManager::Instance || !skinButtonPrefab || !skinsHolder) return;
    int index = 0;
    for (const auto& pack : AssetsManager::Instance->suikaSkinPacks) {
        if (!pack) continue;
        // The index advances only for packs that aren't null, so entries are numbered without
        // gaps.
        FruitSkinButton* entry = skinButtonPrefab(skinsHolder, index++);
        entry->Setup(pack);
        if (entry->purchaseButton) {
            // Capturing pack by value copies the shared pointer, which keeps the pack alive for as
            // long as the listener exists.
            entry->purchaseButton->onClick.AddListener([this, pack] { PurchaseSkinPack(pack); });
            if (auto* caption = entry->purchaseButton->gameObject->GetComponentInChildren<engine::Text>(true)) caption->text = FruitSkinButton::PriceText(pack->price);
        }
        if (entry->selectButton)
            entry->selectButton->onClick.AddListener([this, pack] {
                if (SuikaGameManager::Instance) SuikaGameManager::Instance->ChangeSkin(pack);
                RefreshSkins();
            });
        spawnedSkinButtons.push_back(entry);
    }
    RefreshSkins();
}

void SuikaSkinShop::RefreshSkins() {
    SuikaGameManager* manager = SuikaGameManager::Instance;
    for (FruitSkinButton* entry : spawnedSkinButtons) {
        if (!entry->skinPack) continue;
        // Compares pointers, not IDs: a pack is in use only if the manager holds this very object.
        const bool inUse = manager && manager->currentSelectedSkin == entry->skinPack;
        if (entry->selectButton) entry->selectButton->gameObject->SetActive(!inUse);
        if (entry->selectedText) entry->selectedText->SetActive(inUse);
        const bool owned = Owned(*entry->skinPack);
        if (entry->purchaseButton) entry->purchaseButton->gameObject->SetActive(!owned);
        // Ownership overrides the state set above: even a pack in use shows neither the select
        // button nor the selected text until it is owned.
        if (!owned) {
            if (entry->selectButton) entry->selectButton->gameObject->SetActive(false);
            if (entry->selectedText) entry->selectedText->SetActive(false);
        }
    }
}

bool SuikaSkinShop::PurchaseSkinPack(const std::shared_ptr<SuikaSkinPack>& skinPack) {
    if (!skinPack) return false;
    // Consume decides whether the purchase goes ahead. When it returns false, no item is recorded
    // and the entries stay as they were.
    if (!MoneyManager::Instance || !MoneyManager::Instance->Consume(skinPack->price)) {
        engine::Log::Info("Not enough money to buy: " + skinPack->name);
        return false;
    }
    if (DataPersistenceManager* save = DataPersistenceManager::instance; save && save->gameData)
        save->gameData->AddItemObtained(ObtainedItem(skinPack->skinPackID, ItemType::SuikaSkinPack));
    // Must follow the new entry in the record, because Owned reads it back from there to swap the
    // purchase button for the select button.
    RefreshSkins();
    if (AudioManager::Instance && SoundEvents::Instance) AudioManager::Instance->PlayOneShot(SoundEvents::Instance->purchaseComplete);
    engine::Analytics::LogAppEvent("suika_skin_purchased", 1.0f, skinPack->skinPackID, "Player purchased a suika fruit skin");
    engine::Log::Info("Successfully purchased: " + skinPack->name);
    return true;
}
