/*
 * Draws a level's grid as child tiles of this object and keeps their renderers, so one call can
 * recolour them together; a colour set before the build is used for the new tiles too.
 */
#include "game/arcade/maze/MazeTilemap.h"

#include "engine/core/GameObject.h"

// Adds to the tiles already in the list and removes none, so one call per level is enough.
void MazeTilemap::Build(const Node::Grid& grid) {
    for (int x = 0; x < grid.Width(); ++x)
        for (int y = 0; y < grid.Height(); ++y) {
            const Node* node = grid.GetCellValue(x, y);
            if (!node) continue;
            const bool wall = !node->passable;
            // The door bar sits between the entrance and the house cell below it.
            const Node* below = grid.GetCellValue(x, y - 1);
            const bool door = node->isGhostHouseEntrance && below && below->isGhostHouse;
            if (!wall && !door) continue;
            engine::GameObject* tile = gameObject->CreateChild(wall ? "Wall" : "Door");
            // The bar hangs half a unit below the entrance's centre, towards the house.
            tile->transform()->localPosition = wall ? grid.GetWorldPosition(x, y) : grid.GetWorldPosition(x, y) - engine::Vector3{0, 0.5f, 0};
            auto* renderer = tile->AddComponent<engine::SpriteRenderer>();
            renderer->sprite = wall ? wallTile : doorTile;
            renderer->sortingOrder = -5;
            renderer->color = color;
            tiles.push_back(renderer);
        }
}

void MazeTilemap::SetColor(engine::Color value) {
    color = value;
    for (auto* tile : tiles) tile->color = value;
}
