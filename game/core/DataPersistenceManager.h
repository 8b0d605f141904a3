#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/core/FileDataHandler.h"
#include "game/core/GameData.h"
#include "game/core/IDataPersistence.h"

namespace supabase::QuillFramework::Scripts::SaveLoadSystem {

// Owns the live save record for the whole run: reads it on every scene load, writes it at the save triggers.
class DataPersistenceManager : public engine::Component {
public:
    static DataPersistenceManager* instance;

    // Scene value: the save file's name inside the data folder.
    std::string saveFileName = "gamedata.json";

    std::unique_ptr<FileDataHandler> fileDataHandler;
    // Empty until the first scene load has been handled.
    std::optional<GameData> gameData;
    engine::Event<> onLoadingFinish;
    engine::Event<> onSavingFinish;
    std::vector<IDataPersistence*> dataPersistenceObjects;

    // Collects the participants' state and rewrites the file; false when nothing was written.
    bool SaveToLocal();
    // Replaces the live record with the file's and hands it to the participants. After a failed save
    // the file is older than the record, so the record in memory is kept and handed out instead.
    void LoadFromLocal();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void Update() override;

private:
    void FindAllDataPersistenceObjects();
    // Tells the player through the shared popup.
    void Notify(const std::string& text);

    engine::Subscription sceneLoadedSubscription;
    // Set by a failed write, cleared by the next good one.
    bool fileBehindRecord = false;
    bool toldSaveFailure = false;
    std::string toldKeptAside;
    std::string pendingNotice;
};

}  // namespace supabase::QuillFramework::Scripts::SaveLoadSystem
