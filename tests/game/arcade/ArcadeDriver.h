/*
 * Builds the smallest world in which the arcade scenes run: seeded randomness, the asset
 * singleton, the skin packs, then a service scene loaded at index 0. Tests call Load to enter a
 * game and use the inherited ticking to play it. The constructor's order matters, because scenes
 * loaded later look to the singletons set up before them.
 */
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Files.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/catalogue/SuikaSkinPack.h"
#include "game/core/AssetCatalogue.h"
#include "game/core/AssetsManager.h"
#include "game/core/DataPersistenceManager.h"
#include "game/core/MoneyManager.h"
#include "game/scenes/FlappyScene.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/SuikaScene.h"
#include "tests/support/SceneDriver.h"
#include "tests/support/TempDataDir.h"

// Runs the minigame scenes headless on the long-lived save and money services, with the shipped skin
// packs, without the main scene's intro: "Gacha" here is only the services, as a load from it leaves them.
class ArcadeDriver : public testsupport::SceneDriver {
public:
    using DataPersistenceManager = supabase::QuillFramework::Scripts::SaveLoadSystem::DataPersistenceManager;

    explicit ArcadeDriver(uint32_t seed = 7) {
        engine::Random::InitState(seed);
        assets.MakeInstance();
        LoadShippedSkinPacks();
        engine::SceneManager::ClearRegistry();
        // Registered first after the clear, so it takes index 0, the scene loaded at the end of
        // this constructor.
        engine::SceneManager::Register(SCENE_GACHA, [](engine::Scene& scene) {
            scene.CreateGameObject("DataPersistenceManager")->AddComponent<DataPersistenceManager>()->saveFileName = SAVE_FILE_NAME;
            scene.CreateGameObject("MoneyManager")->AddComponent<MoneyManager>();
        });
        engine::SceneManager::Register(SCENE_SUIKA, SuikaScene::Build);
        engine::SceneManager::Register(SCENE_FLAPPY, FlappyScene::Build);
        engine::SceneManager::LoadSceneNow(0);
    }
    ~ArcadeDriver() override {
        // Scenes go first, while the asset singleton is still set and the assets member still
        // exists, so objects being destroyed can reach it. Clearing the pointer afterwards keeps
        // it from dangling into the next test.
        engine::SceneManager::UnloadAll();
        AssetsManager::Instance = nullptr;
    }

    // A direct load, then one frame so the new scene has started.
    void Load(const std::string& scene) {
        engine::SceneManager::LoadScene(scene);
        Tick();
        Tick();
    }
    // Refers to the live record, so writes through it change the game's data. It needs the service
    // scene to be loaded.
    GameData& Record() { return *DataPersistenceManager::instance->gameData; }
    // Gives null for an unknown id.
    std::shared_ptr<SuikaSkinPack> Pack(const std::string& id) const {
        for (const auto& p : assets.suikaSkinPacks)
            if (p->skinPackID == id) return p;
        return nullptr;
    }

    testsupport::TempDataDir dir;
    AssetsManager assets;

private:
    // Kept out of the constructor because ASSERT_TRUE returns from the enclosing function, which a
    // constructor does not allow. On failure only this function ends, leaving the pack list
    // unfilled while construction carries on.
    void LoadShippedSkinPacks() {
        AssetCatalogue catalogue({"", false});
        catalogue.Open();
        auto op = catalogue.LoadAssets<SuikaSkinPack>("suikaskins");
        // The cap of 1000 steps turns a load that never completes into a failed assertion instead
        // of a hang.
        for (int i = 0; i < 1000 && !op->IsDone(); ++i) op->Step(8);
        ASSERT_TRUE(op->Succeeded()) << op->Failure();
        assets.suikaSkinPacks = op->Results<SuikaSkinPack>();
    }
};
