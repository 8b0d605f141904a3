/*
 * Drives the character screen through whole app runs and checks what a later run restores from
 * saved data. AppRunStandIn builds the scene, advances it in fixed frames and unloads it when
 * destroyed, so the end of a block is the end of a run. The first test dresses a character, gives
 * a gift and equips a light cone, then compares a second run with the first. The second test
 * relaunches with a slower catalogue load and checks the doll, the grid and the order of the log.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Settings.h"
#include "engine/os/Analytics.h"
#include "engine/ui/Canvas.h"
#include "game/core/AssetsManager.h"
#include "game/core/DataPersistenceManager.h"
#include "game/core/MoneyManager.h"
#include "game/catalogue/Character.h"
#include "game/catalogue/CharacterClothing.h"
#include "game/catalogue/Lightcone.h"
#include "game/warp/collection/CharacterHandler.h"
#include "game/warp/collection/CharacterLightconeHandler.h"
#include "game/warp/collection/CharacterPanel.h"
#include "game/warp/collection/CharacterPanelBuilder.h"
#include "game/warp/collection/CharacterSlot.h"
#include "game/warp/collection/CostumeButton.h"
#include "game/warp/collection/CostumesPanel.h"
#include "game/warp/collection/GiftButton.h"
#include "game/warp/collection/GiftsPanel.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDataDir.h"

using supabase::QuillFramework::Scripts::SaveLoadSystem::DataPersistenceManager;

namespace {
constexpr float DT = 1.0f / 60.0f;
const std::string HEAD_COSTUME = "com.quillfen.loopline.costume.head.items_52";
const std::string LIGHTCONE = "lc_night_on_the_milky_way";

// One run of the app's main scene with its services and the character screen, as the scene assembly makes it.
// `stepsPerFrame` paces the catalogue loads (the shipped pace is 64 items a load a frame).
class AppRunStandIn {
public:
    // The default pace is far above the shipped one, so tests that do not care about loading spend
    // few frames on it.
    explicit AppRunStandIn(int stepsPerFrame = 100000) {
        engine::Settings::Reload();
        // Emptied first so that the scene registered next is entry 0, the index loaded below.
        engine::SceneManager::ClearRegistry();
        engine::SceneManager::Register("Gacha", [this, stepsPerFrame](engine::Scene& s) {
            auto* services = s.CreateGameObject("Services");
            services->AddComponent<DataPersistenceManager>();
            services->AddComponent<MoneyManager>();
            auto* assets = services->AddComponent<AssetsManager>();
            assets->decodeImages = false;
            assets->stepsPerFrame = stepsPerFrame;
            auto* canvas = s.CreateGameObject("Canvas");
            canvas->AddComponent<engine::Canvas>();
            panel = BuildCharacterPanel(canvas);
        });
        engine::SceneManager::LoadSceneNow(0);
        // The panel is still active for these frames, so the screen gets going before the wait for
        // the catalogue below.
        Tick(2);
        panel->SetActive(false);  // the panel switcher keeps it shut until asked
        // The wait is capped at 600 frames, ten simulated seconds, so a load that never completes
        // cannot hang the test. The flag may therefore still be false afterwards, and a test that
        // depends on it has to check.
        for (int i = 0; i < 600 && !AssetsManager::Instance->allAssetsLoaded; ++i) Tick();
    }
    // The body runs before the runtime member is destroyed, so the scene is unloaded while its
    // runtime still exists. The registry is cleared because the registered builder captures this
    // object and must not outlive it.
    ~AppRunStandIn() {
        engine::SceneManager::UnloadAll();
        engine::SceneManager::ClearRegistry();
    }
    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) runtime.Tick(DT);
    }
    // Adding a half rounds to the nearest frame: 1 second is 60 frames even if the float division
    // lands just under 60, where plain truncation would give 59.
    void TickSeconds(float s) { Tick(static_cast<int>(s / DT + 0.5f)); }
    GameData& Record() { return *DataPersistenceManager::instance->gameData; }
    void OpenCollection() {
        panel->SetActive(true);
        Tick(3);
    }
    // Searches only cells that are active and hold an item, so an owned item that is not on
    // display gives null.
    CharacterSlot* Slot(const std::string& id) {
        for (CharacterSlotRow* row : CharacterPanel::Instance->Rows())
            for (CharacterSlot* s : row->slots)
                if (s->gameObject->activeInHierarchy() && s->itemData && s->itemData->itemID == id) return s;
        return nullptr;
    }

    engine::Runtime runtime;
    engine::GameObject* panel = nullptr;
};
}  // namespace

TEST(CollectionFlow, PulledCharacterKeepsItsOutfitAndLightconeAcrossARestart) {
    // Declared outside both blocks, so the saved files outlast the first run and are there for the
    // second.
    testsupport::TempDataDir dir;
    testsupport::HeadlessScreen screen(270, 480);
    testsupport::LogCapture log;
    engine::Analytics::writeFile = false;
    // Carries the first run's clothes past the end of its block, for comparison after the restart.
    std::vector<std::string> outfit;
    {
        AppRunStandIn run;
        // What a warp leaves behind: the character, a light cone and a costume, saved.
        run.Record().AddItemObtained(ObtainedItem("Seele", ItemType::Character));
        run.Record().AddItemObtained(ObtainedItem(LIGHTCONE, ItemType::Lightcone));
        run.Record().AddItemObtained(ObtainedItem(HEAD_COSTUME, ItemType::Costume));
        // Added twice so that giving one away leaves a quantity of 1, which both runs can read
        // back.
        run.Record().AddItemObtained(ObtainedItem("Cake", ItemType::Item));
        run.Record().AddItemObtained(ObtainedItem("Cake", ItemType::Item));
        ASSERT_TRUE(DataPersistenceManager::instance->SaveToLocal());

        run.OpenCollection();
        auto& doll = *CharacterHandler::Instance;
        ASSERT_NE(doll.currentCharacter, nullptr);
        EXPECT_EQ(doll.currentCharacter->itemID, "Seele");

        // Dress: costume picker, head filter, the costume.
        CharacterPanel::Instance->openCostumeButton->Press();
        run.Tick();
        CostumesPanel::Instance->filterButtons[0]->Press();
        CostumeButton* costume = nullptr;
        for (CostumeButton* b : CostumesPanel::Instance->currentSpawnedCostumes)
            if (b->costume && b->costume->itemID == HEAD_COSTUME) costume = b;
        ASSERT_NE(costume, nullptr);
        costume->button->Press();
        run.TickSeconds(1);
        CharacterPanel::Instance->exitButton->Press();  // closes the picker
        run.TickSeconds(1);
        EXPECT_FALSE(CharacterPanel::Instance->chatOpen);

        // A gift.
        GiftButton* cake = nullptr;
        for (GiftButton* b : run.panel->GetComponentInChildren<GiftsPanel>()->spawnedGifts)
            if (b->giftData->itemID == "Cake") cake = b;
        ASSERT_NE(cake, nullptr);
        cake->button->Press();
        run.TickSeconds(1);
        EXPECT_EQ(run.Record().GetObtainedItem("Cake")->quantity, 1);

        // The light cone: select mode, its cell, confirm.
        CharacterLightconeHandler::Instance->OpenLightconeSelect();
        run.Tick(2);
        // Checked before the press dereferences it; no frame passes between the two lookups, so
        // the second finds the same cell.
        ASSERT_NE(run.Slot(LIGHTCONE), nullptr);
        run.Slot(LIGHTCONE)->button->Press();
        run.Tick();
        CharacterLightconeHandler::Instance->confirmSelectButton->Press();
        run.Tick();
        EXPECT_FALSE(CharacterLightconeHandler::Instance->inSelectMode);

        // A copy, since the record belongs to a run that is about to end.
        outfit = run.Record().GetCharacterEquippedClothing("Seele")->clotheIDs;
        // Without this, the comparison after the restart could pass on two equal outfits that both
        // lack the costume.
        EXPECT_NE(std::find(outfit.begin(), outfit.end(), HEAD_COSTUME), outfit.end());
        // Quitting saves.
        DataPersistenceManager::instance->OnApplicationQuit();
    }
    {
        AppRunStandIn run;
        run.OpenCollection();
        auto& doll = *CharacterHandler::Instance;
        ASSERT_NE(doll.currentCharacter, nullptr);
        EXPECT_EQ(doll.currentCharacter->itemID, "Seele");
        EXPECT_EQ(run.Record().GetCharacterEquippedClothing("Seele")->clotheIDs, outfit);
        // The record only shows what was saved; this checks that the doll is actually wearing it.
        ASSERT_NE(doll.GetEquippedClotheOfType(ClotheType::Head), nullptr);
        EXPECT_EQ(doll.GetEquippedClotheOfType(ClotheType::Head)->itemID, HEAD_COSTUME);
        EXPECT_EQ(run.Record().GetObtainedItem("Cake")->quantity, 1);
        // The equipped light cone is kept in the settings under the character's ID, apart from the
        // game record.
        EXPECT_EQ(engine::Settings::GetString("Seele_Equipped_Lightcone"), LIGHTCONE);
        auto& lightcones = *CharacterLightconeHandler::Instance;
        EXPECT_TRUE(lightcones.lightconeUI->activeInHierarchy());
        EXPECT_EQ(lightcones.lightconeImage->sprite->name, AssetsManager::Instance->GetLightcone(LIGHTCONE)->splashArt);
    }
}

// The screen starts with the scene, while the catalogue is still coming in at the shipped pace: the
// first owned character must still be drawn dressed, with its face where its face piece puts it.
TEST(CollectionFlow, RelaunchAtTheShippedLoadingPaceDressesTheFirstOwnedCharacter) {
    testsupport::TempDataDir dir;
    testsupport::HeadlessScreen screen(270, 480);
    engine::Analytics::writeFile = false;
    {
        // This run only prepares the save, at the fast pace, and never reopens the panel.
        AppRunStandIn run;
        run.Record().AddItemObtained(ObtainedItem("Seele", ItemType::Character));
        run.Record().AddItemObtained(ObtainedItem("Kafka", ItemType::Character));
        ASSERT_TRUE(DataPersistenceManager::instance->SaveToLocal());
    }
    // Capturing starts after the preparing run, so the messages searched and counted below come
    // from the relaunch alone.
    testsupport::LogCapture log;
    AppRunStandIn run(64);
    ASSERT_TRUE(AssetsManager::Instance->allAssetsLoaded);
    run.OpenCollection();
    auto& doll = *CharacterHandler::Instance;
    ASSERT_NE(doll.currentCharacter, nullptr);
    // Either owned character may come first, so the ID is read for the failure messages and not
    // assumed.
    const std::string first = doll.currentCharacter->itemID;
    EXPECT_FALSE(log.Contains("not found in characterClothingDict"));
    EXPECT_FALSE(doll.currentEquippedClothes.empty()) << first << " is drawn without clothes";
    ASSERT_NE(doll.face->sprite, nullptr);
    EXPECT_TRUE(doll.face->sprite != doll.emptySprite) << first << " has no face piece";
    // The eye sits at the face piece's anchor, not at the layer's origin.
    const engine::Vector2 size = doll.face->rectTransform()->size();
    const engine::Vector2 pivot = doll.face->sprite->pivot;
    // The pivot is a fraction of the height, while the offset is measured from the centre. With a
    // height of 200 and a pivot of 0.75 the eye belongs at 150 - 100 = 50.
    EXPECT_FLOAT_EQ(doll.eyeRectTransform->anchoredPosition.y, pivot.y * size.y - size.y / 2);
    // A pivot of 0.5 would make the expected offset 0, the same as an eye that was never moved, so
    // that case is ruled out.
    EXPECT_NE(doll.eyeRectTransform->anchoredPosition.y, 0);
    // The grid lists the whole catalogue, not the part of it that was there when the screen started.
    EXPECT_EQ(CharacterPanel::Instance->allCharacters.size(), AssetsManager::Instance->characters.size());
    EXPECT_EQ(CharacterPanel::Instance->allCharacters, AssetsManager::Instance->characters);
    // Positions count from 1 so that 0 can mean not seen yet, and only the first occurrence is
    // kept. Messages at indexes 4 and 9 are stored as 5 and 10.
    int spawned = 0, clothes = 0;
    for (std::size_t i = 0; i < log.Lines().size(); ++i) {
        if (log.Lines()[i].text == "Spawning characters" && !spawned) spawned = static_cast<int>(i) + 1;
        if (log.Lines()[i].text == "Successfully loaded all clothes" && !clothes) clothes = static_cast<int>(i) + 1;
    }
    EXPECT_GT(spawned, clothes) << "the characters were spawned before the clothes were in";
    // One spawn in total: the characters must not be spawned early and then again once loading
    // ends.
    EXPECT_EQ(log.Count("Spawning characters"), 1);
}
