/*
 * Brings up the game's services, loads the catalogue and drives the character screen frame by
 * frame, so a test can own items, dress the doll and read the result. SetUp creates the services
 * and ticks until the catalogue is loaded; BuildScreen must then run before Doll or Dress, which
 * reach the screen through its singletons. The test helpers share one save record, held by the
 * persistence service and reached through Record. Time moves only through Tick, so tweens and
 * routines advance only when a test asks.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Settings.h"
#include "engine/os/Analytics.h"
#include "game/core/AssetsManager.h"
#include "game/core/DataPersistenceManager.h"
#include "game/core/GameData.h"
#include "game/core/MoneyManager.h"
#include "game/catalogue/Character.h"
#include "game/catalogue/CharacterClothing.h"
#include "game/catalogue/Lightcone.h"
#include "game/warp/collection/CharacterHandler.h"
#include "game/warp/collection/CharacterPanel.h"
#include "game/warp/collection/CharacterPanelBuilder.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDataDir.h"
#include "tests/support/UiScene.h"

using supabase::QuillFramework::Scripts::SaveLoadSystem::DataPersistenceManager;

// The main scene's services over the shipped catalogue, a headless screen and the character screen
// built on a canvas, with a fresh data folder; ticked with a fixed dt.
class CollectionTest : public ::testing::Test {
protected:
    static constexpr float DT = 1.0f / 60.0f;

    void SetUp() override {
        engine::Settings::Reload();
        engine::Analytics::writeFile = false;
        engine::Analytics::StartRecording();
        engine::Analytics::ClearRecorded();
        services = engine::CreateGameObject("Services");
        persistence = services->AddComponent<DataPersistenceManager>();
        // An empty record made in place; Record() dereferences it, so this has to come before
        // LoadData.
        persistence->gameData.emplace();
        money = services->AddComponent<MoneyManager>();
        money->LoadData(Record());
        assets = services->AddComponent<AssetsManager>();
        // Both loader settings go in before the first Tick below, so they hold for the whole load.
        assets->decodeImages = false;
        assets->stepsPerFrame = 100000;
        // Waits at most 600 frames, ten simulated seconds, and stops early once loaded. A failed
        // assertion here makes gtest skip the test body, while TearDown still runs.
        for (int i = 0; i < 600 && !assets->allAssetsLoaded; ++i) Tick();
        ASSERT_TRUE(assets->allAssetsLoaded) << assets->loadFailure;
    }
    // Unloads the scenes while the runtime, canvas and data folder members still exist, since
    // those are destroyed only after TearDown.
    void TearDown() override {
        engine::Analytics::StopRecording();
        engine::SceneManager::UnloadAll();
    }

    GameData& Record() { return *persistence->gameData; }
    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) runtime.Tick(DT);
    }
    // Adding a half rounds to the nearest frame: 0.1 s gives 6 frames and 3 s gives 180, even if
    // the float division lands just below the whole number.
    void TickSeconds(float seconds) { Tick(static_cast<int>(seconds / DT + 0.5f)); }
    // Owns `copies` of a catalogue item (characters get their outfit record on the first copy).
    void Own(const std::string& id, ItemType type, int copies = 1) {
        for (int i = 0; i < copies; ++i) Record().AddItemObtained(ObtainedItem(id, type));
    }
    std::shared_ptr<Character> CharacterById(const std::string& id) {
        for (const auto& c : assets->characters)
            if (c->itemID == id) return c;
        // This marks the test failed but doesn't stop it, so the caller goes on with a null
        // pointer.
        ADD_FAILURE() << "no character " << id;
        return nullptr;
    }
    std::shared_ptr<CharacterClothing> Piece(const std::string& id) {
        auto it = assets->characterClothingDict.find(id);
        if (it == assets->characterClothingDict.end()) {
            ADD_FAILURE() << "no piece " << id;
            return nullptr;
        }
        return it->second;
    }
    std::vector<std::string> OutfitIds(const std::string& characterId) {
        auto* outfit = Record().GetCharacterEquippedClothing(characterId);
        return outfit ? outfit->clotheIDs : std::vector<std::string>{};
    }
    // The character screen; started and settled.
    // Built hidden and then opened, as the panel switcher does.
    engine::GameObject* BuildScreen() {
        screenRoot = BuildCharacterPanel(ui.canvas());
        screenRoot->SetActive(false);
        Tick();
        Reopen();
        return screenRoot;
    }
    void Reopen() {
        screenRoot->SetActive(false);
        screenRoot->SetActive(true);
        Tick(2);
    }
    CharacterHandler& Doll() { return *CharacterHandler::Instance; }
    // Owns and shows a character on the doll.
    std::shared_ptr<Character> Dress(const std::string& id) {
        // Adds a copy only when none is owned, so dressing the same character again leaves the
        // count alone.
        if (!Record().HasObtainedItem(id)) Own(id, ItemType::Character);
        auto c = CharacterById(id);
        CharacterPanel::Instance->SetCurrentCharacter(c);
        return c;
    }
    // Lets every running tween and routine finish.
    void Settle() { TickSeconds(3); }

    // Members are built top to bottom and destroyed in reverse, so the data folder is there first
    // and goes last.
    testsupport::TempDataDir dir;
    testsupport::HeadlessScreen screen{270, 480};
    testsupport::LogCapture log;
    engine::Runtime runtime;
    testsupport::UiScene ui;
    engine::GameObject* services = nullptr;
    engine::GameObject* screenRoot = nullptr;
    DataPersistenceManager* persistence = nullptr;
    MoneyManager* money = nullptr;
    AssetsManager* assets = nullptr;
};
