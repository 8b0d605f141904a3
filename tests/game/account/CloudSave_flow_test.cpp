/*
 * Drives the cloud save panel of the running app through its buttons, against the fake account and
 * storage services of the test bed. The tests sign in, open the panel and save or load, then read
 * the outcome from the panel's two text columns, the popup, the log and the amounts held by
 * MoneyManager. OpenCloudSave has to run before Confirm, because the buttons that Confirm taps
 * belong to the opened panel.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/ui/Text.h"
#include "game/core/DataPersistenceManager.h"
#include "game/core/FileDataHandler.h"
#include "game/core/MoneyManager.h"
#include "game/core/ui/CloudSavePanel.h"
#include "game/core/ui/UIPopup.h"
#include "tests/game/account/AccountTestBed.h"
#include "tests/game/scenes/MainSceneQueries.h"

using fakes::FakeReply;
using supabase::QuillFramework::Scripts::SaveLoadSystem::DataPersistenceManager;
using supabase::QuillFramework::Scripts::SaveLoadSystem::FileDataHandler;

using mainscene::TextOf;

namespace {
// The texts of one column in the order listed; side is the suffix of the object names, so "Cloud"
// reads JadeCloud, TicketCloud and so on.
std::vector<std::string> Column(const std::string& side) {
    std::vector<std::string> out;
    for (const char* row : {"Jade", "Ticket", "GoldenTrash", "Costume", "Character"}) out.push_back(TextOf(std::string(row) + side));
    return out;
}
bool Covered() { return engine::SceneManager::Find("CloudLoading") != nullptr; }
CloudSavePanel* Panel() { return engine::SceneManager::FindObjectOfType<CloudSavePanel>(true); }
}  // namespace

class CloudSaveFlow : public AccountTestBed {
protected:
    void OpenCloudSave() {
        ASSERT_TRUE(app->Tap("AccountButton"));
        ASSERT_TRUE(app->Tap("CloudSave"));
        ASSERT_TRUE(app->WaitFor([] { return TextOf("JadeLocal") != ""; }, 10));
    }
    // Presses a save or load button, agrees in the confirmation and returns once the request is
    // over. A failed ASSERT ends this helper only, not the test that called it.
    void Confirm(const std::string& button) {
        ASSERT_TRUE(app->Tap(button));
        ASSERT_TRUE(app->Tap("CloudConfirmButton"));
        // The wait below holds at once while CloudLoading is not up yet, so a frame passes first
        // to let the request begin.
        app->Tick();
        ASSERT_TRUE(app->WaitFor([] { return !Covered(); }, 10));
        app->Wait(0.2f);
    }
    // The checks run from left to right, so a popup that does not exist yet gives false and
    // WaitFor can poll this from the first frame.
    bool PopupSays(const std::string& text) { return UIPopup::Instance && UIPopup::Instance->IsShown() && UIPopup::Instance->confirmText->text == text; }
};

TEST_F(CloudSaveFlow, ASaveOnOneDeviceIsLoadedOnAnotherAndTheFileWaitsForTheNextSave) {
    auth.AddUser(EMAIL, PASSWORD);
    StartApp();
    SignInThroughThePanel();
    MoneyManager::Instance->stellarJade.amount = 1234;
    OpenCloudSave();
    // No copy yet: the column says so instead of showing a new record's values as if it were one.
    EXPECT_TRUE(mainscene::Shown("NoCloudCopy"));
    EXPECT_EQ(TextOf("NoCloudCopy"), CloudSavePanel::NO_CLOUD_COPY);
    EXPECT_EQ(Column("Cloud"), (std::vector<std::string>{"", "", "", "", ""}));
    Confirm("SaveToCloud");
    EXPECT_FALSE(mainscene::Shown("NoCloudCopy"));
    EXPECT_TRUE(log.Contains("save sucessfully"));
    EXPECT_EQ(Column("Cloud"), Column("Local"));
    EXPECT_EQ(TextOf("JadeCloud"), "1234");
    EXPECT_EQ(storage.SaveOf("user-1", engine::Application::IDENTIFIER)["stellarJade"], 1234);

    // The second device: its own data folder and keyring.
    app.reset();
    // The app is destroyed before its folder and credential store are replaced, so the next start
    // finds neither the old record nor the old session. The account fakes stay, which is how the
    // second sign-in reaches the same copy.
    testsupport::TempDataDir secondDevice;
    engine::CredentialStore::Use(std::make_shared<engine::MemoryCredentialStore>());
    StartApp();
    SignInThroughThePanel();
    OpenCloudSave();
    EXPECT_EQ(TextOf("JadeCloud"), "1234");
    // If the new device already showed 1234, the load below would prove nothing.
    ASSERT_NE(TextOf("JadeLocal"), "1234");
    // The load changes the record in memory, and the file must keep its content until a later
    // save. A file missing both before and after also counts as unchanged.
    const std::string fileBefore = engine::Files::ReadText(secondDevice.File("gamedata.json")).value_or("");
    Confirm("LoadFromCloud");
    EXPECT_EQ(TextOf("JadeLocal"), "1234");
    EXPECT_EQ(MoneyManager::Instance->stellarJade.amount, 1234);
    EXPECT_EQ(engine::Files::ReadText(secondDevice.File("gamedata.json")).value_or(""), fileBefore);
}

TEST_F(CloudSaveFlow, ALoadWhileSignedOutOrWithNoCloudCopyFailsAndKeepsTheRecord) {
    auth.AddUser(EMAIL, PASSWORD);
    StartApp();
    MoneyManager::Instance->stellarJade.amount = 777;
    Panel()->LoadDataFromCloud();
    ASSERT_TRUE(app->WaitFor([&] { return PopupSays(CloudSavePanel::LOAD_FAILED); }, 5));
    EXPECT_TRUE(log.Contains("User has not logged in"));
    // The popup is dismissed so that the LOAD_FAILED found further down can only come from the
    // second load; PopupSays also asks whether it is shown.
    UIPopup::Instance->Confirm();

    SignInThroughThePanel();
    OpenCloudSave();
    Confirm("LoadFromCloud");
    EXPECT_TRUE(PopupSays(CloudSavePanel::LOAD_FAILED));
    EXPECT_EQ(MoneyManager::Instance->stellarJade.amount, 777);
    EXPECT_EQ(TextOf("JadeLocal"), "777");
}

TEST_F(CloudSaveFlow, AFailingServiceShowsTheCloudCopyAsUnavailableAndASaveAsFailed) {
    auth.AddUser(EMAIL, PASSWORD);
    StartApp();
    SignInThroughThePanel();
    // Set after the sign-in but before the panel opens, since opening it already asks for the
    // cloud copy.
    storage.On("POST", "/v1/storage/load", FakeReply::Json(500, R"({"message":"down"})"));
    storage.On("POST", "/v1/storage/save", FakeReply::Json(500, R"({"message":"down"})"));
    OpenCloudSave();
    ASSERT_TRUE(app->WaitFor([] { return TextOf("JadeCloud") == CloudSavePanel::UNAVAILABLE; }, 5));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Error loading data from cloud"));
    Confirm("SaveToCloud");
    EXPECT_TRUE(PopupSays(CloudSavePanel::SAVE_FAILED));
    EXPECT_FALSE(log.Contains("save sucessfully"));
}
