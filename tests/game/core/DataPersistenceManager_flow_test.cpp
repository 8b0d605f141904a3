/*
 * Drives the save manager through a Runtime and two small scenes, then checks what ended up in
 * memory, in the file and in the popup. A Wallet stands for a component that takes part in saving:
 * a balance travels from the file to the manager's record to the wallet on a load, and back the
 * same way on a save. The fixture registers the scenes, and its helpers load them, run frames and
 * read the file independently of the manager. Tests call LoadMain before Manager() or
 * MainWallet(), which rely on the instance that the main scene creates.
 */
#include "game/core/DataPersistenceManager.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <string>
#include <vector>

#include "SaveTestSupport.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Text.h"
#include "game/core/ui/UIPopup.h"

using engine::LogLevel;
using engine::SceneManager;
using supabase::QuillFramework::Scripts::SaveLoadSystem::DataPersistenceManager;
using supabase::QuillFramework::Scripts::SaveLoadSystem::FileDataHandler;

namespace {

constexpr float DT = 1.0f / 60.0f;
constexpr const char* SAVE_NAME = "save.json";

// A participant that holds one balance, as the currency holder does, and records what it was asked.
struct Wallet : engine::Component, IDataPersistence {
    // One list shared by the wallets, so their calls appear in a single order. It must be set
    // before a wallet wakes, since the methods below use it without a null check.
    static inline std::vector<std::string>* calls = nullptr;
    // Starts at a value that no test saves, so a wallet that LoadData did not reach stands out.
    int jade = -1;
    int saves = 0;
    bool countSaves = false;  // writes how many saves it saw into goldenTrash

    void Awake() override { calls->push_back(name + ".Awake"); }
    void Start() override { calls->push_back(name + ".Start"); }
    void LoadData(const GameData& data) override {
        jade = data.stellarJade;
        calls->push_back(name + ".LoadData");
    }
    void SaveData(GameData& data) override {
        data.stellarJade = jade;
        // Counts before writing, so the first save stores 1 and the second 2. The file itself then
        // tells how often this wallet was asked.
        if (countSaves) data.goldenTrash = ++saves;
    }
};

class DataPersistenceFlow : public ::testing::Test {
protected:
    void SetUp() override {
        Wallet::calls = &calls;
        // The registry is static; scenes left from another test would shift the index that
        // LoadMain uses.
        SceneManager::ClearRegistry();
        // The main scene: the manager and a long-lived wallet, as the currency holder is.
        SceneManager::Register("Gacha", [this](engine::Scene& s) {
            auto* managerObject = s.CreateGameObject("DataPersistenceManager");
            // The name is read when the scene is built, so a test can change saveFileName up to
            // its call of LoadMain.
            managerObject->AddComponent<DataPersistenceManager>()->saveFileName = saveFileName;
            auto* wallet = managerObject->AddComponent<Wallet>();
            wallet->name = "gachaWallet";
            wallet->countSaves = true;
            // The shared popup, bare: its panel and message.
            auto* popupObject = s.CreateGameObject("UIPopup");
            // Stays inactive until the panel and message are attached; it is then activated and
            // hidden, so that Shown() starts out empty.
            popupObject->SetActive(false);
            auto* popup = popupObject->AddComponent<UIPopup>();
            popup->comfirmPanel = s.CreateGameObject("ConfirmPanel");
            popup->comfirmPanel->SetParent(popupObject);
            popup->confirmText = popup->comfirmPanel->AddComponent<engine::Text>();
            popupObject->SetActive(true);
            popup->Hide();
        });
        // A minigame scene with a participant of its own, inactive to show the search includes those.
        SceneManager::Register("Suika", [](engine::Scene& s) {
            auto* go = s.CreateGameObject("SuikaGameManager");
            go->AddComponent<Wallet>()->name = "suikaWallet";
            go->SetActive(false);
        });
    }
    void TearDown() override {
        // The switch is static and would carry over into the next test if a failed ASSERT left
        // this one early.
        engine::Files::SimulateReadOnly(false);
        SceneManager::ClearRegistry();
        // The list belongs to the fixture and is about to be destroyed, so the static pointer must
        // not keep its address.
        Wallet::calls = nullptr;
    }

    DataPersistenceManager& Manager() { return *DataPersistenceManager::instance; }
    // The popup's message, or empty while it is hidden.
    std::string Shown() const { return UIPopup::Instance && UIPopup::Instance->IsShown() ? UIPopup::Instance->confirmText->text : ""; }
    // This wallet sits on the manager's own object, so it can still be reached after the main
    // scene has been replaced.
    Wallet& MainWallet() { return *Manager().gameObject->GetComponent<Wallet>(); }
    // Uses a new handler for each call, so the answer comes from the disk and not from the
    // manager's memory. It is empty when there is no file, so callers that dereference it rely on
    // a save having been made.
    std::optional<GameData> FileRecord() { return FileDataHandler(dir.path(), SAVE_NAME).Load(); }
    // Returns void because ASSERT_TRUE needs that; a failure ends this helper, not the test that
    // called it.
    void WriteFileWithJade(int jade) {
        GameData d;
        d.stellarJade = jade;
        ASSERT_TRUE(FileDataHandler(dir.path(), SAVE_NAME).Save(d));
    }
    void LoadMain() {
        SceneManager::LoadSceneNow(0);
        runtime.Tick(DT);
    }
    // Changes scene by request and then runs frames, as in play, where LoadMain loads directly.
    // The manager and its wallet live on through the change.
    void LoadThroughFrame(const std::string& scene) {
        ASSERT_TRUE(SceneManager::LoadScene(scene));
        runtime.Tick(DT);
        runtime.Tick(DT);
    }

    TempDataDir dir;
    std::string saveFileName = SAVE_NAME;
    std::vector<std::string> calls;
    // Declared last, so it is destroyed first, while the folder and the strings above still exist.
    engine::Runtime runtime;
};

}  // namespace

TEST_F(DataPersistenceFlow, FirstLaunchStartsFromANewRecordHandedOverAfterWakeAndBeforeStart) {
    LogCapture log;
    LoadMain();

    ASSERT_NE(DataPersistenceManager::instance, nullptr);
    ASSERT_TRUE(Manager().gameData.has_value());
    EXPECT_EQ(Manager().gameData->stellarJade, 10000);
    EXPECT_TRUE(HasLine(log, LogLevel::Log, "No save data found, initializing data to defaults"));
    // The whole list is compared, which fixes the order: LoadData comes between Awake and Start,
    // so Start can count on loaded values.
    EXPECT_EQ(calls, (std::vector<std::string>{"gachaWallet.Awake", "gachaWallet.LoadData", "gachaWallet.Start"}));
    // Loading alone writes no file, even when it had to make a new record.
    EXPECT_FALSE(FileRecord().has_value());

    MainWallet().jade = 77;
    EXPECT_TRUE(Manager().SaveToLocal());
    EXPECT_EQ(FileRecord()->stellarJade, 77);
}

TEST_F(DataPersistenceFlow, EverySceneLoadReplacesTheRecordWithTheFileAndReachesEveryParticipant) {
    WriteFileWithJade(300);
    LoadMain();
    EXPECT_EQ(MainWallet().jade, 300);

    // A change that no save wrote is lost by a direct scene load.
    MainWallet().jade = 5;
    // Both copies are changed, the wallet's and the record's, so the 300 seen afterwards can only
    // have come from the file.
    Manager().gameData->stellarJade = 5;
    int loads = 0;
    // Subscribed after LoadMain, so the first load is not counted and the scene change has to
    // account for exactly one.
    auto sub = engine::Subscription(Manager().onLoadingFinish, [&] { ++loads; });
    LoadThroughFrame("Suika");

    EXPECT_EQ(loads, 1);
    EXPECT_EQ(Manager().gameData->stellarJade, 300);
    EXPECT_EQ(MainWallet().jade, 300);
    auto suika = SceneManager::FindObjectsOfType<Wallet>(true);
    // The main wallet, which survived the change, and the inactive one of the new scene.
    ASSERT_EQ(suika.size(), 2u);
    for (Wallet* w : suika) EXPECT_EQ(w->jade, 300) << w->name;
}

TEST_F(DataPersistenceFlow, PauseAndResumeEachWriteTheFile) {
    LoadMain();
    int saves = 0;
    auto sub = engine::Subscription(Manager().onSavingFinish, [&] { ++saves; });

    runtime.NotifyPause(true);
    // The wallet writes its own count of saves here: 1 after the pause, 2 after the resume. A
    // higher number would mean that one trigger asked it twice.
    EXPECT_EQ(FileRecord()->goldenTrash, 1);
    runtime.NotifyPause(false);
    EXPECT_EQ(FileRecord()->goldenTrash, 2);
    EXPECT_EQ(saves, 2);
}

TEST_F(DataPersistenceFlow, QuitSavesTheParticipantsState) {
    LoadMain();
    MainWallet().jade = 4321;
    runtime.RequestQuit();
    // No other save ran in this test, so the file and its 4321 come from the quit.
    EXPECT_EQ(FileRecord()->stellarJade, 4321);
}

TEST_F(DataPersistenceFlow, FailedSaveLeavesTheOldFileAndTheReReadKeepsTheRecordInMemory) {
    LoadMain();
    MainWallet().jade = 500;
    ASSERT_TRUE(Manager().SaveToLocal());
    // Taken as raw bytes, so that a file written halfway would show up as well as a changed value.
    const std::string before = ReadBytes(dir.File(SAVE_NAME));

    MainWallet().jade = 42;
    // Goes into the record only; no wallet holds it. The balance could be given back by its
    // wallet, but this item would be lost if the record were replaced from the file.
    Manager().gameData->AddItemObtained(ObtainedItem("lc_new", ItemType::Lightcone));
    engine::Files::SimulateWriteFailure(true);
    LogCapture log;
    EXPECT_FALSE(Manager().SaveToLocal());
    EXPECT_EQ(ReadBytes(dir.File(SAVE_NAME)), before);

    // What a trigger that re-reads right after its save does, then a scene change.
    Manager().LoadFromLocal();
    // The file still says 500, so 42 shows that a load after a failed save leaves the newer record
    // alone.
    EXPECT_EQ(Manager().gameData->stellarJade, 42);
    EXPECT_TRUE(Manager().gameData->HasObtainedItem("lc_new"));
    LoadThroughFrame("Suika");
    EXPECT_EQ(Manager().gameData->stellarJade, 42);
    EXPECT_EQ(MainWallet().jade, 42);
    EXPECT_TRUE(HasLineStarting(log, LogLevel::Error, "Error occured when saving data to file: "));

    // Once a save gets through, loads read the file again.
    engine::Files::SimulateWriteFailure(false);
    ASSERT_TRUE(Manager().SaveToLocal());
    // Written past the manager, so the file and the record differ and the 9 below proves a real
    // read.
    WriteFileWithJade(9);
    Manager().LoadFromLocal();
    EXPECT_EQ(MainWallet().jade, 9);
}

TEST_F(DataPersistenceFlow, UnreadableFileIsKeptAsideAndPlayStartsFromANewRecord) {
    WriteBytes(dir.File(SAVE_NAME), "{");
    LogCapture log;
    LoadMain();
    EXPECT_EQ(Manager().gameData->stellarJade, 10000);
    EXPECT_TRUE(HasLineStarting(log, LogLevel::Error, "Error occured when reading data from file: "));
    // The pause saves the new record under the usual name, which must not disturb the copy that
    // was put aside.
    runtime.NotifyPause(true);
    EXPECT_EQ(ReadBytes(dir.File(std::string(SAVE_NAME) + ".corrupt")), "{");
    EXPECT_EQ(FileRecord()->stellarJade, 10000);
}

TEST_F(DataPersistenceFlow, TheKeptAsideCopyIsNamedToThePlayerOnce) {
    WriteBytes(dir.File(SAVE_NAME), "{");
    LoadMain();
    EXPECT_EQ(Shown(), "Your save could not be read, so a new game began. The old save is kept as save.json.corrupt.");
    UIPopup::Instance->Confirm();
    runtime.NotifyPause(true);
    // Another load follows after the message was confirmed, to show that it does not bring the
    // message back.
    LoadThroughFrame("Suika");
    EXPECT_EQ(Shown(), "");
}

TEST_F(DataPersistenceFlow, AnUnreadableSaveThatCannotBeKeptAsideIsToldAtStart) {
    WriteBytes(dir.File(SAVE_NAME), "{");
    // Must be on before the first load, since that is when the unreadable file would be put aside.
    engine::Files::SimulateReadOnly(true);
    LoadMain();
    EXPECT_EQ(Manager().gameData->stellarJade, 10000);
    EXPECT_EQ(Shown(), "Your save could not be read or kept aside, so a new game began. It will not be saved over the old save.");
    UIPopup::Instance->Confirm();
    // This load meets the same unreadable file again, yet the player has already been told.
    LoadThroughFrame("Suika");
    EXPECT_EQ(Shown(), "") << "told twice";
    engine::Files::SimulateReadOnly(false);
    EXPECT_EQ(ReadBytes(dir.File(SAVE_NAME)), "{");
}

TEST_F(DataPersistenceFlow, ALocalSaveWithANegativeBalanceIsRefusedAsTheCloudCopyWouldBe) {
    // This is well-formed JSON, so it is the value that gets it refused, not the parser. It is
    // then treated like any unreadable save: a new record, and the old bytes kept aside unchanged.
    WriteBytes(dir.File(SAVE_NAME), R"({"stellarJade": -500})");
    LogCapture log;
    LoadMain();
    EXPECT_EQ(MainWallet().jade, 10000);
    EXPECT_TRUE(HasLineStarting(log, LogLevel::Error, "Error occured when reading data from file: "));
    EXPECT_EQ(Shown(), "Your save could not be read, so a new game began. The old save is kept as save.json.corrupt.");
    EXPECT_EQ(ReadBytes(dir.File(std::string(SAVE_NAME) + ".corrupt")), R"({"stellarJade": -500})");
}

// What keeps a save from being written, how to cause it and how to mend it.
struct SaveBlocker {
    const char* name;
    // Plain function pointers, so the lambdas in the table cannot capture anything and get the
    // file's path as an argument.
    void (*block)(const std::string& file);
    void (*mend)(const std::string& file);
    // The text expected in the popup between "Progress not saved: " and the closing sentence.
    const char* reason;
};

// The base already derives from Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test.
class SaveFailureNotice : public DataPersistenceFlow, public ::testing::WithParamInterface<SaveBlocker> {};

TEST_P(SaveFailureNotice, TellsThePlayerOnceAndKeepsTryingAtEveryTrigger) {
    const SaveBlocker& c = GetParam();
    const std::string file = dir.File(SAVE_NAME);
    LoadMain();
    ASSERT_EQ(Shown(), "");
    MainWallet().jade = 500;
    c.block(file);
    runtime.NotifyPause(true);
    EXPECT_EQ(Shown(), std::string("Progress not saved: ") + c.reason + ". The game will try again at every save.");
    UIPopup::Instance->Confirm();
    // Resuming is a second save that fails for the same reason, and it must stay quiet.
    runtime.NotifyPause(false);
    EXPECT_EQ(Shown(), "") << "told twice";

    c.mend(file);
    runtime.NotifyPause(true);
    // The 500 was set before the first failure, so it has survived two failed saves.
    EXPECT_EQ(FileRecord()->stellarJade, 500);
    EXPECT_EQ(Shown(), "");
    // A later failure is a new one.
    c.block(file);
    // The save that worked in between ends the earlier failure, so this one is announced again.
    runtime.NotifyPause(false);
    EXPECT_NE(Shown(), "");
    c.mend(file);
}

INSTANTIATE_TEST_SUITE_P(
    Blockers, SaveFailureNotice,
    ::testing::Values(
        SaveBlocker{"FullDisk", [](const std::string&) { engine::Files::SimulateWriteFailure(true); },
                    [](const std::string&) { engine::Files::SimulateWriteFailure(false); }, "No space left on device (simulated)"},
        SaveBlocker{"FolderInTheFilesPlace",
                    [](const std::string& f) {
                        // At the first block there is no save yet, and remove simply returns
                        // false. At the second there is one, and it has to go before a folder can
                        // take its name.
                        std::filesystem::remove(f);
                        std::filesystem::create_directory(f);
                    },
                    [](const std::string& f) { std::filesystem::remove(f); }, "Is a directory"}),
    CaseName());

TEST_F(DataPersistenceFlow, SecondManagerOfAReloadedMainSceneRemovesItselfAndTheFirstLoadsOnce) {
    WriteFileWithJade(123);
    LoadMain();
    DataPersistenceManager* first = DataPersistenceManager::instance;
    int loads = 0;
    auto sub = engine::Subscription(first->onLoadingFinish, [&] { ++loads; });

    // Building the main scene again creates a second manager while the first is still alive.
    LoadThroughFrame("Gacha");

    EXPECT_EQ(DataPersistenceManager::instance, first);
    // The search includes inactive objects, so a duplicate that was merely switched off would be
    // found too.
    EXPECT_EQ(SceneManager::FindObjectsOfType<DataPersistenceManager>(true).size(), 1u);
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(first->gameData->stellarJade, 123);
}

TEST_F(DataPersistenceFlow, SaveFileNameWithAPathIsRefusedAndPlayGoesOnInMemory) {
    saveFileName = "../escape.json";
    LogCapture log;
    LoadMain();
    EXPECT_TRUE(HasLineStarting(log, LogLevel::Error, "Refusing save file name \"../escape.json\""));
    MainWallet().jade = 8;
    EXPECT_FALSE(Manager().SaveToLocal());
    LoadThroughFrame("Suika");
    // The wallet's 8 has to reach the record although the save returned false, and the scene
    // change must not reset it.
    EXPECT_EQ(Manager().gameData->stellarJade, 8);
    // The refused name would have led one level above the test's folder, so that is where a stray
    // file would be.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(dir.path()).parent_path() / "escape.json"));
}

TEST_F(DataPersistenceFlow, PauseBeforeAnyLoadWritesNothing) {
    WriteFileWithJade(55);
    // The manager lives, but no scene-loaded notification has reached it yet.
    auto* go = engine::CreateGameObject("DataPersistenceManager");
    // Added by hand with no scene load, so the manager has no record taken from the file. Saving
    // at this point would replace the stored 55 with something that was never loaded.
    go->AddComponent<DataPersistenceManager>();
    runtime.NotifyPause(true);
    EXPECT_EQ(FileRecord()->stellarJade, 55);
}
