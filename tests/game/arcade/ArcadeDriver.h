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
#include "tests/support/TempDataDir.h"

// Runs the minigame scenes headless on the long-lived save and money services, with the shipped skin
// packs, without the main scene's intro: "Gacha" here is only the services, as a load from it leaves them.
class ArcadeDriver {
public:
    static constexpr float DT = 1.0f / 60.0f;
    using DataPersistenceManager = supabase::QuillFramework::Scripts::SaveLoadSystem::DataPersistenceManager;

    explicit ArcadeDriver(uint32_t seed = 7) {
        auto b = std::make_unique<engine::NullAudioBackend>();
        backend = b.get();
        engine::AudioEngine::Current().UseBackend(std::move(b));
        engine::Random::InitState(seed);
        assets.MakeInstance();
        LoadShippedSkinPacks();
        engine::SceneManager::ClearRegistry();
        engine::SceneManager::Register(SCENE_GACHA, [](engine::Scene& scene) {
            scene.CreateGameObject("DataPersistenceManager")->AddComponent<DataPersistenceManager>()->saveFileName = SAVE_FILE_NAME;
            scene.CreateGameObject("MoneyManager")->AddComponent<MoneyManager>();
        });
        engine::SceneManager::Register(SCENE_SUIKA, SuikaScene::Build);
        engine::SceneManager::Register(SCENE_FLAPPY, FlappyScene::Build);
        engine::SceneManager::LoadSceneNow(0);
    }
    ~ArcadeDriver() {
        engine::SceneManager::UnloadAll();
        engine::SceneManager::ClearRegistry();
        AssetsManager::Instance = nullptr;
    }

    // A direct load, then one frame so the new scene has started.
    void Load(const std::string& scene) {
        engine::SceneManager::LoadScene(scene);
        Tick();
        Tick();
    }
    void Tick() { runtime.Tick(DT); }
    void Wait(float seconds) {
        for (int i = 0, n = static_cast<int>(seconds / DT + 0.5f); i < n; ++i) Tick();
    }
    bool WaitFor(const std::function<bool()>& condition, float limit = 20) {
        for (int i = 0; i < static_cast<int>(limit / DT); ++i) {
            if (condition()) return true;
            Tick();
        }
        return condition();
    }
    // A tap in the middle of the named active object.
    bool Tap(const std::string& name) {
        engine::GameObject* go = engine::SceneManager::Find(name);
        if (!go || !go->activeInHierarchy()) return false;
        engine::Vector2 corners[4];
        engine::RectTransform::Of(go)->GetWorldCorners(corners);
        const engine::Vector2 at = engine::Vector2::Lerp(corners[0], corners[2], 0.5f);
        engine::EventSystem::InjectPointerDown(at);
        Tick();
        engine::EventSystem::InjectPointerUp(at);
        Tick();
        return true;
    }
    GameData& Record() { return *DataPersistenceManager::instance->gameData; }
    std::shared_ptr<SuikaSkinPack> Pack(const std::string& id) const {
        for (const auto& p : assets.suikaSkinPacks)
            if (p->skinPackID == id) return p;
        return nullptr;
    }

    testsupport::TempDataDir dir;
    engine::Runtime runtime;
    engine::NullAudioBackend* backend = nullptr;
    AssetsManager assets;

private:
    void LoadShippedSkinPacks() {
        AssetCatalogue catalogue({"", false});
        catalogue.Open();
        auto op = catalogue.LoadAssets<SuikaSkinPack>("suikaskins");
        for (int i = 0; i < 1000 && !op->IsDone(); ++i) op->Step(8);
        ASSERT_TRUE(op->Succeeded()) << op->Failure();
        assets.suikaSkinPacks = op->Results<SuikaSkinPack>();
    }
};
