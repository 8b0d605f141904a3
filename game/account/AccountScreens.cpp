#include "game/account/AccountScreens.h"

#include "auth/SessionListener.h"
#include "auth/SupabaseManager.h"
#include "engine/core/GameObject.h"
#include "game/core/DataPersistenceManager.h"
#include "game/core/MoneyManager.h"

using QuillFramework::Auth::SessionListener;
using QuillFramework::Auth::SupabaseManager;

void AccountScreens::BuildServices(engine::Scene& scene) {
    auto* listener = scene.CreateGameObject("SessionListener")->AddComponent<SessionListener>();
    auto* manager = scene.CreateGameObject("SupabaseManager")->AddComponent<SupabaseManager>();
    manager->sessionListener = listener;
    // The first sign-in on a save record is worth a small gift; the next save keeps it.
    listener->OnSignedIn.Subscribe([] {
        auto* persistence = supabase::QuillFramework::Scripts::SaveLoadSystem::DataPersistenceManager::instance;
        if (MoneyManager::Instance && persistence && persistence->gameData) MoneyManager::Instance->GiftFirstTimeLogin(*persistence->gameData);
    });
}
