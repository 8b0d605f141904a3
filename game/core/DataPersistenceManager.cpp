/*
 * Keeps one save record in memory and moves it between the file and the objects that take part in
 * saving. A scene load runs LoadFromLocal, which reads the file or falls back to defaults and then
 * hands the record to each participant. Pause and quit run SaveToLocal, which goes the other way:
 * participants write into the record first, then the file is written. The flags set by a failed
 * write decide whether the next load trusts the file and whether the player is told.
 */
#include "game/core/DataPersistenceManager.h"

#include <filesystem>
#include <utility>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "game/core/ui/UIPopup.h"

namespace supabase::QuillFramework::Scripts::SaveLoadSystem {

DataPersistenceManager* DataPersistenceManager::instance = nullptr;

void DataPersistenceManager::Awake() {
    // A second manager stops here without a file handler, so it can neither read nor write the
    // save.
    if (!engine::ClaimSingleton(instance, this)) return;
    engine::DontDestroyOnLoad(gameObject);
    fileDataHandler = std::make_unique<FileDataHandler>(engine::Files::DataPath(), saveFileName);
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
    FindAllDataPersistenceObjects();
    // Fills the live record before the write, so even when the write fails the record holds the
    // newest state.
    for (IDataPersistence* p : dataPersistenceObjects) p->SaveData(*gameData);
    const bool saved = fileDataHandler->Save(*gameData);
    fileBehindRecord = !saved;
    // Once per run of failures: every trigger tries again, and a good save ends the run.
    if (!saved && !toldSaveFailure)
        Notify("Progress not saved: " + ShortReason(fileDataHandler->LastSaveError()) + ". The game will try again at every save.");
    // Updated only after the test above. Failed, failed, good, failed tells the player at the
    // first and the fourth save.
    toldSaveFailure = !saved;
    // Fires after a failed write too, so listeners cannot take it as proof of success.
    onSavingFinish.Invoke();
    return saved;
}

void DataPersistenceManager::LoadFromLocal() {
    engine::Log::Info("Load from local file");
    // The flag stays set until a save succeeds, so each scene load until then skips the file and
    // unsaved progress survives.
    if (fileBehindRecord && gameData) {
        engine::Log::Warning("The last save failed, so the file is older than the game data; keeping the game data");
    } else {
        gameData = fileDataHandler ? fileDataHandler->Load() : std::nullopt;
        // The path changes only when another file is set aside, so the player hears of each kept
        // file once.
        if (fileDataHandler && fileDataHandler->KeptAsidePath() != toldKeptAside) {
            toldKeptAside = fileDataHandler->KeptAsidePath();
            Notify("Your save could not be read, so a new game began. The old save is kept as " +
                   std::filesystem::path(toldKeptAside).filename().string() + ".");
        }
        if (!gameData) {
            engine::Log::Info("No save data found, initializing data to defaults");
            // From here on gameData has a value, which the participants' calls below and later
            // saves depend on.
            gameData.emplace();
        }
    }
    FindAllDataPersistenceObjects();
    for (IDataPersistence* p : dataPersistenceObjects) p->LoadData(*gameData);
    onLoadingFinish.Invoke();
}

}  // namespace supabase::QuillFramework::Scripts::SaveLoadSystem
