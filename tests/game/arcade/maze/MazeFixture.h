#pragma once
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "game/arcade/maze/Blinky.h"
#include "game/arcade/maze/Clyde.h"
#include "game/arcade/maze/Inky.h"
#include "game/arcade/maze/MazeContent.h"
#include "game/arcade/maze/PacmanGameManager.h"
#include "game/arcade/maze/Pinky.h"

// A maze built from rows (top row first, the map file's letters) with a game manager that has the
// grid but runs no level: ghosts and the player are placed by hand and stepped by the test.
// Scatter cells default to the four corners; the map needs an 'S', an 'E' and the four house letters.
class MazeFixture : public ::testing::Test {
protected:
    engine::Runtime runtime;
    PacmanMap map;
    PacmanGameManager* gm = nullptr;
    Pacman* player = nullptr;

    void Build(const std::vector<std::string>& rows, const std::string& teleports = "[]") {
        engine::Random::InitState(5);
        engine::SceneManager::ClearRegistry();
        engine::SceneManager::Register("Maze", [](engine::Scene& scene) { scene.CreateGameObject("Root"); });
        engine::SceneManager::LoadSceneNow(0);
        nlohmann::json doc;
        doc["name"] = "Fixture";
        doc["rows"] = rows;
        const int w = static_cast<int>(rows[0].size()), h = static_cast<int>(rows.size());
        doc["scatter"] = {{"Blinky", {w - 1, h - 1}}, {"Pinky", {0, h - 1}}, {"Inky", {w - 1, 0}}, {"Clyde", {0, 0}}};
        doc["teleports"] = nlohmann::json::parse(teleports);
        std::vector<std::string> problems;
        auto parsed = MazeContent::ParseMap(doc.dump(), "fixture", problems);
        ASSERT_TRUE(parsed) << (problems.empty() ? "" : problems.front());
        map = std::move(*parsed);
        map.CreateGrid();
        gm = engine::CreateGameObject("PacmanGameManager")->AddComponent<PacmanGameManager>();
        gm->grid = map.grid.get();
        gm->map = &map;
        for (Node& n : map.flattenedNodeArray)
            if (n.isGhostHouseEntrance) gm->ghostHouseEntranceNodes.push_back(&n);
        // A canvas brings the event system, which reads the frame's keys and touches.
        engine::CreateGameObject("Canvas")->AddComponent<engine::Canvas>();
        player = engine::CreateGameObject("Pacman")->AddComponent<Pacman>();
        gm->player = player;
    }
    void TearDown() override {
        engine::SceneManager::UnloadAll();
        engine::SceneManager::ClearRegistry();
    }

    Node* At(int x, int y) { return map.grid->GetCellValue(x, y); }

    void PlacePlayer(int x, int y, MoveDirection direction) {
        player->transform()->SetPosition(At(x, y)->GetWorldPosition());
        player->Initialize();
        player->currentMoveDirection = direction;
    }

    template <typename G>
    G* PlaceGhost(int x, int y, GhostState state = GhostState::Scatter, float speed = 4) {
        auto* ghost = engine::CreateGameObject("Ghost")->AddComponent<G>();
        ghost->transform()->SetPosition(At(x, y)->GetWorldPosition());
        ghost->movementSpeed = speed;
        ghost->InitializeNodes(map.GetGhostScatterDestination(ghost->ghostName));
        ghost->ghostState = state;
        engine::Handle<Ghost> handle(ghost);
        if (ghost->ghostName == GhostName::Blinky) gm->Blinky = handle;
        for (auto& slot : gm->ghosts)
            if (!slot) {
                slot = handle;
                break;
            }
        return ghost;
    }

    // Steps a ghost until it has moved onto another cell centre; the cell it reached.
    Node* StepToNextCell(Ghost* ghost, int limit = 200) {
        Node* from = ghost->currentNode;
        for (int i = 0; i < limit; ++i) {
            ghost->Step(1.0f / 60);
            if (ghost->currentNode != from && ghost->DistanceToNextNode() <= 0.01f) return ghost->currentNode;
        }
        return nullptr;
    }
};
