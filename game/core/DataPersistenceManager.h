#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "game/core/CloudSaveHandler.h"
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
    // The cloud copy on the storage service ("STORAGE_URL").
    std::unique_ptr<CloudSaveHandler> cloudSaveHandler;
    // The signed-in player's access token, none when signed out; set by the scene.
    std::function<std::optional<std::string>()> accessTokenSource;

    struct CloudCopy {
        enum class State { SignedOut, Found, NoCopy, Unavailable };
        State state = State::SignedOut;
        // The copy; a new record when the service holds none.
        GameData data;
        std::string error;
    };
    struct CloudOutcome {
        bool ok = false;
        std::string error;
    };
    // Brings the live record up to date with the participants' state (what every save does first).
    void CollectData();
    // Only reads: the live record is untouched.
    engine::Task<CloudCopy> GetDataFromCloud();
    // Replaces the live record with the cloud copy and hands it to the participants; a failed read, or no
    // copy at all, leaves it as it was. The file follows at the next save trigger.
    engine::Task<CloudOutcome> LoadFromCloud();
    // Collects the participants' state and stores the live record as the cloud copy; the file is not written.
    engine::Task<CloudOutcome> SaveToCloud();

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
    std::optional<std::string> AccessToken() const;
    // Tells the player through the shared popup.
    void Notify(const std::string& text);

    engine::Subscription sceneLoadedSubscription;
    // Set by a failed write, cleared by the next good one.
    bool fileBehindRecord = false;
    bool toldSaveFailure = false;
    std::string toldKeptAside;
    bool toldNotKeptAside = false;
    std::string pendingNotice;
};

}  // namespace supabase::QuillFramework::Scripts::SaveLoadSystem
