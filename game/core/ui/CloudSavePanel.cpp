/*
 * Fills a local and a cloud column with the same five counts and runs the save and load behind
 * them. Opening the panel starts Open, which reads the cloud copy; saving and loading first pass
 * through OpenConfirm, which hooks the chosen action to one shared confirm button. The Open, Save
 * and Load routines wait on DataPersistenceManager and end at once when there is none. The state
 * that comes back with the copy picks what the cloud column shows. Widgets left null are skipped,
 * so a scene may leave some out.
 */
#include "game/core/ui/CloudSavePanel.h"

#include "engine/core/GameObject.h"
#include "game/core/DataPersistenceManager.h"
#include "game/core/ui/UIPopup.h"

using supabase::QuillFramework::Scripts::SaveLoadSystem::DataPersistenceManager;
using CloudState = DataPersistenceManager::CloudCopy::State;

namespace {
void Show(engine::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}
void Put(engine::Text* text, const std::string& value) {
    if (text) text->text = value;
}
// Jade, special passes, Golden Trash, costumes, characters: one column of the panel.
void Fill(std::initializer_list<engine::Text*> column, const GameData& data) {
    // The order here is the order of the columns: the second value, the passes, lands in the
    // ticket text. A column may name at most five texts, because i indexes this array without a
    // bounds check.
    const int values[] = {data.stellarJade, data.starRailSpecialPass, data.goldenTrash, data.GetNumerOfObtainedCostumes(),
                          data.GetNumerOfObtainedCharacters()};
    int i = 0;
    for (engine::Text* text : column) Put(text, std::to_string(values[i++]));
}
// Both actions are null and just the confirm button shows, so the player can do no more than close
// the message. Without a popup in the scene the message is dropped.
void Popup(const char* text) {
    if (UIPopup::Instance) UIPopup::Instance->OpenPopup(text, nullptr, nullptr, true, false);
}
}  // namespace

void CloudSavePanel::Start() {
    if (noCloudCopyText) Show(noCloudCopyText->gameObject, false);
    Show(saveLoadPanel, false);
    Show(loadingScreen, false);
}

void CloudSavePanel::ShowLoading(bool shown) { Show(loadingScreen, shown); }

void CloudSavePanel::OpenSavePanel() {
    // The panel is up before the cloud read ends; until Open writes the columns they keep the
    // texts of the last visit.
    Show(saveLoadPanel, true);
    StartCoroutine(Open());
}

void CloudSavePanel::CloseSavePanel() { Show(saveLoadPanel, false); }

void CloudSavePanel::OpenConfirm(const char* question, void (CloudSavePanel::*action)()) {
    Show(confirmPanel, true);
    if (confirmMessage) confirmMessage->text = question;
    if (!confirmButton) return;
    // Listeners add up, so the former one has to go first. Without this, asking to save, leaving
    // the question and then asking to load would run both on one click.
    confirmButton->onClick.RemoveAllListeners();
    // The click may come after the panel is destroyed, so the listener holds a handle it can test
    // instead of a bare this.
    engine::Handle<CloudSavePanel> self(this);
    confirmButton->onClick.AddListener([self, action] {
        if (!self) return;
        Show(self->confirmPanel, false);
        (self.Get()->*action)();
    });
}

void CloudSavePanel::OpenConfirmSavePanel() { OpenConfirm(SAVE_QUESTION, &CloudSavePanel::SaveDataToCloud); }
void CloudSavePanel::OpenConfirmLoadPanel() { OpenConfirm(LOAD_QUESTION, &CloudSavePanel::LoadDataFromCloud); }
void CloudSavePanel::SaveDataToCloud() { StartCoroutine(Save()); }
void CloudSavePanel::LoadDataFromCloud() { StartCoroutine(Load()); }

engine::Routine CloudSavePanel::Open() {
    auto* manager = DataPersistenceManager::instance;
    if (!manager) co_return;
    auto read = manager->GetDataFromCloud();
    const auto copy = co_await read;
    // Tested after the wait, since the record may have changed during it. Signed out or without a
    // local record, both columns are blanked, so no numbers from an earlier visit stay.
    if (copy.state == CloudState::SignedOut || !manager->gameData) {
        ClearTexts();
        co_return;
    }
    if (copy.state == CloudState::Unavailable) ShowCloudUnavailable();
    else if (copy.state == CloudState::NoCopy) ShowNoCloudCopy();
    else UpdateCloudDataUI(copy.data);
    // The participants hold changes the record has not taken yet; the local column shows them too.
    manager->CollectData();
    UpdateLocalDataUI(*manager->gameData);
}

// Reads the copy back after saving, so the cloud column shows what the service returns and not
// what was sent. The loading screen stays up over both waits.
engine::Routine CloudSavePanel::Save() {
    auto* manager = DataPersistenceManager::instance;
    if (!manager) co_return;
    ShowLoading(true);
    auto save = manager->SaveToCloud();
    const auto saved = co_await save;
    auto read = manager->GetDataFromCloud();
    const auto copy = co_await read;
    ShowLoading(false);
    // A failed save doesn't end the routine: both columns are still refreshed, and the cloud one
    // may show the older copy.
    if (!saved.ok) Popup(SAVE_FAILED);
    if (manager->gameData) UpdateLocalDataUI(*manager->gameData);
    // Signed out matches no branch and leaves the cloud column as it was, unlike in Open, which
    // blanks it.
    if (copy.state == CloudState::Unavailable) ShowCloudUnavailable();
    else if (copy.state == CloudState::NoCopy) ShowNoCloudCopy();
    else if (copy.state != CloudState::SignedOut) UpdateCloudDataUI(copy.data);
}

engine::Routine CloudSavePanel::Load() {
    auto* manager = DataPersistenceManager::instance;
    if (!manager) co_return;
    ShowLoading(true);
    auto load = manager->LoadFromCloud();
    const auto loaded = co_await load;
    ShowLoading(false);
    // On failure the columns stay untouched. The loading screen is already down here, so both ways
    // out leave it hidden.
    if (!loaded.ok || !manager->gameData) {
        Popup(LOAD_FAILED);
        co_return;
    }
    // Has to run before the local column is filled, or the counts would lack the items it adds.
    // The test is needed because calling an empty std::function throws.
    if (addUserObtainedItems) addUserObtainedItems();
    UpdateLocalDataUI(*manager->gameData);
}

void CloudSavePanel::UpdateCloudDataUI(const GameData& data) {
    // The notice may still be up from an earlier read that found no copy.
    if (noCloudCopyText) Show(noCloudCopyText->gameObject, false);
    Fill({stellarJadeCloud, ticketCloud, goldenTrashCloud, costumeCloud, characterCloud}, data);
}

void CloudSavePanel::UpdateLocalDataUI(const GameData& data) {
    Fill({stellarJadeLocal, ticketLocal, goldenTrashLocal, costumeLocal, characterLocal}, data);
}

// A new record's values there would read as a copy that exists.
void CloudSavePanel::ShowNoCloudCopy() {
    for (engine::Text* text : {stellarJadeCloud, ticketCloud, goldenTrashCloud, costumeCloud, characterCloud}) Put(text, "");
    // The column is blanked before this return, so a scene without the notice still shows no stale
    // numbers.
    if (!noCloudCopyText) return;
    noCloudCopyText->text = NO_CLOUD_COPY;
    Show(noCloudCopyText->gameObject, true);
}

// Hides the notice as well, so that a failed read can't pass for an account with no copy.
void CloudSavePanel::ShowCloudUnavailable() {
    if (noCloudCopyText) Show(noCloudCopyText->gameObject, false);
    for (engine::Text* text : {stellarJadeCloud, ticketCloud, goldenTrashCloud, costumeCloud, characterCloud}) Put(text, UNAVAILABLE);
}

void CloudSavePanel::ClearTexts() {
    if (noCloudCopyText) Show(noCloudCopyText->gameObject, false);
    for (engine::Text* text : {stellarJadeCloud, ticketCloud, goldenTrashCloud, costumeCloud, characterCloud, stellarJadeLocal, ticketLocal,
                               goldenTrashLocal, costumeLocal, characterLocal})
        Put(text, "");
}
