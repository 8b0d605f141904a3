#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "game/arcade/maze/Node.h"

// One maze level: its cells as a flat array (entry y * width + x), turned into a grid when a level starts.
// `name` keys the level's best score.
class PacmanMap {
public:
    std::string name;
    engine::SpritePtr previewSprite;
    std::unique_ptr<Node::Grid> grid;
    std::vector<Node> flattenedNodeArray;
    int width = 0, height = 0;
    engine::Vector3 originPosition{};
    float cellSize = 1, cellGap = 0;
    engine::Vector2Int playerStartCoordinate{};

    // A new grid of the stored nodes themselves (no copies), always at origin 0, cell size 1, no gap.
    void CreateGrid();
    Node::Grid* GetGrid();
    // The first stored cell the ghost owns; none (and an error for None) otherwise.
    Node* GetGhostStartingNode(GhostName ghostName);
    Node* GetGhostScatterDestination(GhostName ghostName);
    // The player's start cell is passable, outside the house and not a teleport.
    bool CheckPlayerCoordinate() const;
    Node* At(int x, int y);
};
