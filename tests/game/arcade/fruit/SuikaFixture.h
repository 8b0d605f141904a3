#pragma once
#include <map>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/arcade/fruit/ColliderInformer.h"
#include "game/arcade/fruit/FruitInfo.h"
#include "game/arcade/fruit/FruitTemplates.h"
#include "game/arcade/fruit/SuikaGameManager.h"
#include "game/arcade/fruit/ThrowFruitController.h"
#include "game/core/FileDataHandler.h"
#include "tests/game/arcade/ArcadeDriver.h"
#include "tests/support/GoldenImage.h"

// The fruit-merge scene loaded and started on a headless screen, with helpers to put fruits in the box and count them.
class SuikaFixture : public ::testing::Test {
protected:
    using FileDataHandler = supabase::QuillFramework::Scripts::SaveLoadSystem::FileDataHandler;
    static constexpr float FLOOR_TOP = -3.3f;

    void SetUp() override { app.Load("Suika"); }
    // Puts `record` in the save file and loads the scene again, as a visit with that save.
    void StartWith(const GameData& record) {
        app.Record() = record;
        ASSERT_TRUE(FileDataHandler(app.dir.path(), SAVE_FILE_NAME).Save(record));
        app.Load("Suika");
    }
    GameData SavedFile() const { return FileDataHandler(app.dir.path(), SAVE_FILE_NAME).Load().value_or(GameData{}); }

    SuikaGameManager& Game() { return *SuikaGameManager::Instance; }
    ThrowFruitController& Hand() { return *ThrowFruitController::Instance; }

    // A physics fruit resting at x on the floor (or at `y` when given); it has landed already, so it
    // does not hand the player a new fruit.
    engine::GameObject* Place(int index, float x, float y = -100) {
        const float r = FruitTemplates::sizes[static_cast<std::size_t>(index)].radius;
        engine::GameObject* fruit = FruitTemplates::MakePhysicsFruit(index, Hand().parentAfterThrow, {x, y == -100 ? FLOOR_TOP + r : y, 0});
        fruit->GetComponent<ColliderInformer>()->hasCollided = true;
        return fruit;
    }
    // Physics fruits in the box by size (held fruits have no body).
    static std::map<int, int> Board() {
        std::map<int, int> out;
        for (engine::GameObject* f : engine::SceneManager::FindGameObjectsWithTag(FruitTemplates::FRUIT_TAG))
            if (f->GetComponent<engine::Rigidbody2D>()) ++out[f->GetComponent<FruitInfo>()->fruitIndex];
        return out;
    }

    // First, so the renderer outlives the scenes: sprites need it.
    testsupport::HeadlessScreen screen;
    ArcadeDriver app;
};
