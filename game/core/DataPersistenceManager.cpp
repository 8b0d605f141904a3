#include "game/core/DataPersistenceManager.h"

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"

namespace supabase::QuillFramework::Scripts::SaveLoadSystem {

DataPersistenceManager* DataPersistenceManager::instance = nullptr;

void DataPersistenceManager::Awake() {
    if (!engine::ClaimSingleton(instance, this)) return;
    engine::DontDestroyOnLoad(gameObject);
    fileDataHandler = std::make_unique<FileDataHandler>(engine::Files::DataPath(), saveFileName);
}

void DataPersistenceManager::OnEnable() {
    if (instance != this) return;
    sceneLoadedSubscription = engine::Subscription(
        engine::SceneManager::sceneLoaded, [this](engine::Scene&, engine::LoadSceneMode) { LoadFromLocal(); });
}

void DataPersistenceManager::OnDisable() { sceneLoadedSubscription.Reset(); }

void DataPersistenceManager::OnDestroy() { engine::ReleaseSingleton(instance, this); }

void DataPersistenceManager::OnApplicationPause(bool /*paused*/) { SaveToLocal(); }

void DataPersistenceManager::OnApplicationQuit() { SaveToLocal(); }

void DataPersistenceManager::FindAllDataPersistenceObjects() {
    dataPersistenceObjects = engine::SceneManager::FindObjectsOfType<IDataPersistence>(true);
}

bool DataPersistenceManager::SaveToLocal() {
    engine::Log::Info("Saving game data to local file");
    if (!gameData || !fileDataHandler) {
        // Before the first load there is no record; writing one now would replace the player's file.
        engine::Log::Warning("No game data loaded yet, nothing to save");
        return false;
    }
    FindAllDataPersistenceObjects();
    for (IDataPersistence* p : dataPersistenceObjects) p->SaveData(*gameData);
    const bool saved = fileDataHandler->Save(*gameData);
    fileBehindRecord = !saved;
    onSavingFinish.Invoke();
    return saved;
}

void DataPersistenceManager::LoadFromLocal() {
    engine::Log::Info("Load from local file");
    if (fileBehindRecord && gameData) {
        engine::Log::Warning("The last save failed, so the file is older than the game data; keeping the game data");
    } else {
        gameData = fileDataHandler ? fileDataHandler->Load() : std::nullopt;
        if (!gameData) {
            engine::Log::Info("No save data found, initializing data to defaults");
            gameData.emplace();
        }
    }
    FindAllDataPersistenceObjects();
    for (IDataPersistence* p : dataPersistenceObjects) p->LoadData(*gameData);
    onLoadingFinish.Invoke();
}

}  // namespace supabase::QuillFramework::Scripts::SaveLoadSystem
