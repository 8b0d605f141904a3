/*
 * Turns a level's flat cell array into a grid and answers questions about its special cells. The
 * grid points at the nodes inside flattenedNodeArray, so that array must not be resized while a
 * grid is in use.
 */
#include "game/arcade/maze/PacmanMap.h"

#include "engine/core/Log.h"

void PacmanMap::CreateGrid() {
    grid = std::make_unique<Node::Grid>(width, height, engine::Vector3{0, 0, 0}, 1.0f, 0.0f, nullptr);
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y) {
            Node* node = At(x, y);
            if (!node) continue;
            node->grid = grid.get();
            grid->SetCellValue(x, y, node);
        }
    // A second pass, because a teleport may lead to a cell that the first pass had not yet placed.
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y) {
            Node* node = grid->GetCellValue(x, y);
            if (node && node->isTeleportNode)
                node->teleportDesination = grid->GetCellValue(node->teleportDestinationCoordinate.x, node->teleportDestinationCoordinate.y);
        }
}

// Builds a new grid on each call and frees the old one, so pointers to the earlier grid become
// invalid.
Node::Grid* PacmanMap::GetGrid() {
    CreateGrid();
    return grid.get();
}

Node* PacmanMap::At(int x, int y) {
    // Both axes are checked since the index alone would not show an overrun: at width 10, (10, 0)
    // gives 10, which is cell (0, 1).
    if (x < 0 || y < 0 || x >= width || y >= height) return nullptr;
    const std::size_t i = static_cast<std::size_t>(y * width + x);
    return i < flattenedNodeArray.size() ? &flattenedNodeArray[i] : nullptr;
}

Node* PacmanMap::GetGhostStartingNode(GhostName ghostName) {
    if (ghostName == GhostName::None) {
        engine::Log::Error("Invalid ghost name to get starting position");
        return nullptr;
    }
    for (Node& n : flattenedNodeArray)
        if (n.ghostHouseOwner == ghostName) return &n;
    return nullptr;
}

Node* PacmanMap::GetGhostScatterDestination(GhostName ghostName) {
    if (ghostName == GhostName::None) {
        engine::Log::Error("Invalid ghost name to get scatter destination");
        return nullptr;
    }
    for (Node& n : flattenedNodeArray)
        if (n.scatterDestinationOwner == ghostName) return &n;
    return nullptr;
}

bool PacmanMap::CheckPlayerCoordinate() const {
    for (const Node& n : flattenedNodeArray)
        if (n.x == playerStartCoordinate.x && n.y == playerStartCoordinate.y && n.passable && !n.isGhostHouse && !n.isTeleportNode)
            return true;
    return false;
}
