/*
 * Pays the action's amount of stellar jade back to the player and passes the record through local
 * storage.
 */
#include "game/warp/ReturnJadeAction.h"

#include <string>

#include "engine/core/Log.h"
#include "game/core/DataPersistenceManager.h"
#include "game/core/MoneyManager.h"

void ReturnJadeAction::Execute() {
    engine::Log::Info("Returned " + std::to_string(returnAmount) + " stellar jades to the player");
    if (MoneyManager::Instance) MoneyManager::Instance->Add(CurrencyType::StellarJade, returnAmount);
    using supabase::QuillFramework::Scripts::SaveLoadSystem::DataPersistenceManager;
    if (auto* persistence = DataPersistenceManager::instance) {
        // Saving goes first; a load before it would read a record without the credit.
        persistence->SaveToLocal();
        persistence->LoadFromLocal();
    }
}
