/*
 * Checks the messages the save system shows in the popup when a save cannot be read or written.
 * Each case prepares the file or a simulated disk fault, loads a small scene with the persistence
 * manager and the popup, and ticks it until the message is up. The text must begin as expected,
 * and the audit must find nothing outside its box or too small.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SaveTestSupport.h"
#include "engine/core/Files.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Text.h"
#include "game/core/DataPersistenceManager.h"
#include "game/core/ui/UIPopup.h"
#include "game/core/ui/UiBuilder.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/TextAudit.h"

using engine::SceneManager;
using supabase::QuillFramework::Scripts::SaveLoadSystem::DataPersistenceManager;

namespace {

constexpr float DT = 1.0f / 60.0f;
constexpr const char* SAVE_NAME = "save.json";

// Each way the save system speaks to the player, shown in the main scene's own popup: the text must
// stay inside the popup's message box at its size.
struct Notice {
    const char* name;
    void (*arrange)(const std::string& file);
    bool saveToo;  // the notice comes at the first save
    const char* start;  // how the message begins
};

class SaveNotices : public ::testing::TestWithParam<Notice> {
protected:
    // The fault switches and the scene registry are static, so they are cleared even after a
    // failed check.
    void TearDown() override {
        engine::Files::SimulateReadOnly(false);
        engine::Files::SimulateWriteFailure(false);
        SceneManager::ClearRegistry();
    }
    // Members are destroyed in reverse order, so the runtime goes before the folder and the
    // screen.
    testsupport::HeadlessScreen screen{270, 480};
    TempDataDir dir;
    engine::Runtime runtime;
};

TEST_P(SaveNotices, StayInsideThePopup) {
    ASSERT_TRUE(screen.ok());
    SceneManager::ClearRegistry();
    SceneManager::Register("Gacha", [](engine::Scene& s) {
        s.CreateGameObject("DataPersistenceManager")->AddComponent<DataPersistenceManager>()->saveFileName = SAVE_NAME;
        UiBuilder::Popup(s);
    });
    // Has to come before the scene loads, because two of the notices arise from reading the file
    // at start-up.
    GetParam().arrange(dir.File(SAVE_NAME));
    SceneManager::LoadSceneNow(0);
    runtime.Tick(DT);
    runtime.Tick(DT);
    // Pausing triggers the save whose failure is to be shown.
    if (GetParam().saveToo) runtime.NotifyPause(true);
    runtime.Tick(DT);
    ASSERT_TRUE(UIPopup::Instance && UIPopup::Instance->IsShown());
    const std::string shown = UIPopup::Instance->confirmText->text;
    EXPECT_EQ(shown.rfind(GetParam().start, 0), 0u) << shown;
    for (const auto& fault : testsupport::TextAudit::OutOfTheirBox()) ADD_FAILURE() << fault;
    for (const auto& fault : testsupport::TextAudit::TooSmall()) ADD_FAILURE() << fault;
}

INSTANTIATE_TEST_SUITE_P(
    Save, SaveNotices,
    ::testing::Values(
        Notice{"KeptAside", [](const std::string& f) { WriteBytes(f, "{"); }, false, "Your save could not be read, so"},
        Notice{"NotKeptAside",
               [](const std::string& f) {
                   WriteBytes(f, "{");
                   engine::Files::SimulateReadOnly(true);
               },
               false, "Your save could not be read or kept aside"},
        Notice{"NotSaved", [](const std::string&) { engine::Files::SimulateWriteFailure(true); }, true, "Progress not saved: "}),
    CaseName());

}  // namespace
