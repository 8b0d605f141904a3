#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/arcade/maze/CustomGrid.h"
#include "game/arcade/maze/GhostName.h"

// One maze cell: walls, ghost-house cells, pellets, teleports and the ghosts' start and scatter marks.
// Nodes are compared by identity; the grid holds pointers to the map's own nodes.
class Node {
public:
    using Grid = CustomGrid<Node*>;

    Node() = default;
    Node(int x, int y, Grid* grid) : grid(grid), x(x), y(y) {}

    Grid* grid = nullptr;
    int x = 0, y = 0;
    bool passable = true;
    bool isTeleportNode = false;
    engine::Vector2Int teleportDestinationCoordinate{};
    Node* teleportDesination = nullptr;
    bool hasPowerUpPellet = false;
    bool isGhostHouse = false;
    bool isGhostHouseEntrance = false;
    GhostName ghostHouseOwner = GhostName::None;
    GhostName scatterDestinationOwner = GhostName::None;

    engine::Vector2Int GridPosition() const { return {x, y}; }
    engine::Vector3 GetWorldPosition() const;
    std::vector<Node*> GetNeighbours() const;
    // House cells count as passable here.
    std::vector<Node*> GetPassableNeighbours() const;
    // Squared grid distance.
    float DistanceTo(const Node* destination) const;
    bool IsUpOf(const Node* otherNode) const;
    bool IsDownOf(const Node* otherNode) const;
    bool IsLeftOf(const Node* otherNode) const;
    bool IsRightOf(const Node* otherNode) const;
    std::string ToString() const;

private:
    engine::Vector2Int PositionOf(const Node* otherNode) const;
};
