#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/GameData.h"

// The cloud save screen: the local and the cloud copy side by side, and confirmed save and load.
class CloudSavePanel : public engine::Component {
public:
    static constexpr const char* SAVE_QUESTION =
        "Are you sure you want to save your data to the cloud? Overwritten data cannot be recoverd!\n Your current local data will not be affected.";
    static constexpr const char* LOAD_QUESTION =
        "Are you sure you want to load your save data from the cloud? This will overwrite your current local data and it cannot be recovered!";
    static constexpr const char* LOAD_FAILED = "Failed to load data from cloud";
    static constexpr const char* SAVE_FAILED = "Failed to save data to cloud";
    // Shown in the cloud column when the copy could not be read.
    static constexpr const char* UNAVAILABLE = "-";
    // Shown over the cloud column when the service holds no copy yet.
    static constexpr const char* NO_CLOUD_COPY = "No save in the cloud yet";
    // Copies the server-owned items into the record a cloud load brought; set by the scene.
    static inline std::function<void()> addUserObtainedItems;

    engine::Text *stellarJadeCloud = nullptr, *ticketCloud = nullptr, *goldenTrashCloud = nullptr, *costumeCloud = nullptr,
                 *characterCloud = nullptr;
    engine::Text *stellarJadeLocal = nullptr, *ticketLocal = nullptr, *goldenTrashLocal = nullptr, *costumeLocal = nullptr,
                 *characterLocal = nullptr;
    engine::GameObject* saveLoadPanel = nullptr;
    engine::GameObject* confirmPanel = nullptr;
    engine::Text* confirmMessage = nullptr;
    engine::Button* confirmButton = nullptr;
    engine::GameObject* loadingScreen = nullptr;
    // The notice over the cloud column for no copy; hidden otherwise.
    engine::Text* noCloudCopyText = nullptr;

    void OpenSavePanel();
    void CloseSavePanel();
    void OpenConfirmSavePanel();
    void OpenConfirmLoadPanel();
    void SaveDataToCloud();
    void LoadDataFromCloud();

    void Start() override;

private:
    engine::Routine Open();
    engine::Routine Save();
    engine::Routine Load();
    void OpenConfirm(const char* question, void (CloudSavePanel::*action)());
    void UpdateCloudDataUI(const GameData& data);
    void UpdateLocalDataUI(const GameData& data);
    void ShowCloudUnavailable();
    void ShowNoCloudCopy();
    void ClearTexts();
    void ShowLoading(bool shown);
};
