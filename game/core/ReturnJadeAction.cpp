#include "game/core/ReturnJadeAction.h"

#include <string>

#include "engine/core/Log.h"
#include "game/core/DataPersistenceManager.h"
#include "game/core/MoneyManager.h"

void ReturnJadeAction::Execute() {
    engine::Log::Info("Returned " + std::to_string(returnAmount) + " stellar jades to the player");
    if (MoneyManager::Instance) MoneyManager::Instance->Add(CurrencyType::StellarJade, returnAmount);
    using supabase::QuillFramework::Scripts::SaveLoadSystem::DataPersistenceManager;
    // One save of the finished gift (the gift is charged before its reaction runs); reading the file
    // back would only swap the live record for a copy of itself.
    if (auto* persistence = DataPersistenceManager::instance) persistence->SaveToLocal();
}
