#include "game/core/DataPersistenceManager.h"

#include <filesystem>
#include <utility>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/ServiceSettings.h"
#include "game/core/ui/UIPopup.h"

namespace supabase::QuillFramework::Scripts::SaveLoadSystem {

DataPersistenceManager* DataPersistenceManager::instance = nullptr;

void DataPersistenceManager::Awake() {
    if (!engine::ClaimSingleton(instance, this)) return;
    engine::DontDestroyOnLoad(gameObject);
    fileDataHandler = std::make_unique<FileDataHandler>(engine::Files::DataPath(), saveFileName);
    cloudSaveHandler = std::make_unique<CloudSaveHandler>(engine::ServiceSettings::Get(engine::ServiceSettings::STORAGE_URL));
}

void DataPersistenceManager::OnEnable() {
    // Relies on Awake having settled instance, so a duplicate does not load the record a second
    // time.
    if (instance != this) return;
    sceneLoadedSubscription = engine::Subscription(
        engine::SceneManager::sceneLoaded, [this](engine::Scene&, engine::LoadSceneMode) { LoadFromLocal(); });
}

void DataPersistenceManager::OnDisable() { sceneLoadedSubscription.Reset(); }

void DataPersistenceManager::OnDestroy() { engine::ReleaseSingleton(instance, this); }

// The flag is ignored, so a call with either value writes the record.
void DataPersistenceManager::OnApplicationPause(bool /*paused*/) { SaveToLocal(); }

void DataPersistenceManager::OnApplicationQuit() { SaveToLocal(); }

void DataPersistenceManager::Update() {
    // The exchange empties pendingNotice before showing it, so the notice appears once.
    if (!pendingNotice.empty() && UIPopup::Instance) Notify(std::exchange(pendingNotice, {}));
}

void DataPersistenceManager::Notify(const std::string& text) {
    if (!UIPopup::Instance) {
        // One notice can wait at a time; a newer one replaces it.
        pendingNotice = text;  // the popup wakes later in the same scene
        return;
    }
    UIPopup::Instance->OpenPopup(text, nullptr, nullptr, true, false);
}

namespace {
// The system's reason without the paths before it ("Cannot create /a/b.tmp: Read-only file system").
std::string ShortReason(const std::string& error) {
    // Cuts at the last ": ", and text without one is kept whole. "Save: Disk full." becomes "Disk
    // full", losing its full stop because the caller adds one.
    const auto colon = error.rfind(": ");
    std::string reason = colon == std::string::npos ? error : error.substr(colon + 2);
    while (!reason.empty() && (reason.back() == '.' || reason.back() == '\n')) reason.pop_back();
    return reason.empty() ? std::string("unknown error") : reason;
}
}  // namespace

void DataPersistenceManager::FindAllDataPersistenceObjects() {
    // Rebuilt before each save and load, because the raw pointers from an earlier scene may belong
    // to destroyed objects.
    dataPersistenceObjects = engine::SceneManager::FindObjectsOfType<IDataPersistence>(true);
}

bool DataPersistenceManager::SaveToLocal() {
    engine::Log::Info("Saving game data to local file");
    if (!gameData || !fileDataHandler) {
        // Before the first load there is no record; writing one now would replace the player's file.
        engine::Log::Warning("No game data loaded yet, nothing to save");
        return false;
    }
    CollectData();
    const bool saved = fileDataHandler->Save(*gameData);
    fileBehindRecord = !saved;
    // Once per run of failures: every trigger tries again, and a good save ends the run.
    if (!saved && !toldSaveFailure)
        Notify("Progress not saved: " + ShortReason(fileDataHandler->LastSaveError()) + ". The game will try again at every save.");
    toldSaveFailure = !saved;
    onSavingFinish.Invoke();
    return saved;
}

void DataPersistenceManager::LoadFromLocal() {
    engine::Log::Info("Load from local file");
    if (fileBehindRecord && gameData) {
        engine::Log::Warning("The last save failed, so the file is older than the game data; keeping the game data");
    } else {
        gameData = fileDataHandler ? fileDataHandler->Load() : std::nullopt;
        if (fileDataHandler && fileDataHandler->KeptAsidePath() != toldKeptAside) {
            toldKeptAside = fileDataHandler->KeptAsidePath();
            Notify("Your save could not be read, so a new game began. The old save is kept as " +
                   std::filesystem::path(toldKeptAside).filename().string() + ".");
        }
        // Said at start, not first at the first save: the player should know before playing on.
        if (fileDataHandler && !fileDataHandler->KeepAsideError().empty() && !toldNotKeptAside) {
            toldNotKeptAside = true;
            Notify("Your save could not be read or kept aside, so a new game began. It will not be saved over the old save.");
        }
        if (!gameData) {
            engine::Log::Info("No save data found, initializing data to defaults");
            gameData.emplace();
        }
    }
    FindAllDataPersistenceObjects();
    for (IDataPersistence* p : dataPersistenceObjects) p->LoadData(*gameData);
    onLoadingFinish.Invoke();
}

void DataPersistenceManager::CollectData() {
    if (!gameData) return;
    FindAllDataPersistenceObjects();
    for (IDataPersistence* p : dataPersistenceObjects) p->SaveData(*gameData);
}

std::optional<std::string> DataPersistenceManager::AccessToken() const {
    auto token = accessTokenSource ? accessTokenSource() : std::nullopt;
    if (token && token->empty()) token.reset();
    return token;
}

engine::Task<DataPersistenceManager::CloudCopy> DataPersistenceManager::GetDataFromCloud() {
    CloudCopy copy;
    const auto token = AccessToken();
    if (!token) {
        engine::Log::Warning("User has not logged in");
        co_return copy;
    }
    engine::Log::Info("Getting from cloud");
    auto load = cloudSaveHandler->Load(*token);
    auto result = co_await load;
    if (!result.ok()) {
        engine::Log::Error("Error loading data from cloud: " + engine::Log::Escape(result.error));
        copy.state = CloudCopy::State::Unavailable;
        copy.error = result.error;
    } else if (!result.data) {
        engine::Log::Info("No save data found from server, returning default data");
        copy.state = CloudCopy::State::NoCopy;
    } else {
        copy.state = CloudCopy::State::Found;
        copy.data = std::move(*result.data);
    }
    co_return copy;
}

engine::Task<DataPersistenceManager::CloudOutcome> DataPersistenceManager::LoadFromCloud() {
    const auto token = AccessToken();
    if (!token) {
        engine::Log::Warning("User has not logged in");
        co_return CloudOutcome{false, "not signed in"};
    }
    engine::Log::Info("Load from cloud");
    auto load = cloudSaveHandler->Load(*token);
    auto result = co_await load;
    if (!result.ok()) co_return CloudOutcome{false, result.error};
    // No copy yet: a new record would wipe the player's progress.
    if (!result.data) co_return CloudOutcome{false, "there is no save in the cloud"};
    gameData = std::move(*result.data);
    FindAllDataPersistenceObjects();
    for (IDataPersistence* p : dataPersistenceObjects) p->LoadData(*gameData);
    onLoadingFinish.Invoke();
    co_return CloudOutcome{true, ""};
}

engine::Task<DataPersistenceManager::CloudOutcome> DataPersistenceManager::SaveToCloud() {
    const auto token = AccessToken();
    if (!token) {
        engine::Log::Warning("User has not logged in yet");
        co_return CloudOutcome{false, "not signed in"};
    }
    if (!gameData) co_return CloudOutcome{false, "no game data loaded yet"};
    engine::Log::Info("Saving game data to cloud");
    CollectData();
    auto save = cloudSaveHandler->Save(*gameData, *token);
    const auto result = co_await save;
    if (!result.ok) engine::Log::Error("Error saving data to cloud: " + engine::Log::Escape(result.error));
    onSavingFinish.Invoke();
    co_return CloudOutcome{result.ok, result.error};
}

}  // namespace supabase::QuillFramework::Scripts::SaveLoadSystem
