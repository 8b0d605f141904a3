/*
 * Opens and closes its own object, and sets the creator flag on the loaded save record, doing
 * nothing when no record is loaded.
 */
#include "game/account/RedeemCodePanel.h"

#include "engine/core/GameObject.h"
#include "game/core/DataPersistenceManager.h"

void RedeemCodePanel::Open() { gameObject->SetActive(true); }
void RedeemCodePanel::Close() { gameObject->SetActive(false); }

void RedeemCodePanel::EnableCreator() {
    auto* persistence = supabase::QuillFramework::Scripts::SaveLoadSystem::DataPersistenceManager::instance;
    if (persistence && persistence->gameData) persistence->gameData->isCreator = true;
}
