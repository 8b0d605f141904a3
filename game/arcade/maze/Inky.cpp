/*
 * Aims by doubling the line from Blinky to a point ahead of the player.
 */
#include "game/arcade/maze/Inky.h"

#include "game/arcade/maze/Pacman.h"
#include "game/arcade/maze/PacmanGameManager.h"

void Inky::FindChaseTarget() {
    Pacman* player = Player();
    Node::Grid* grid = Grid();
    Ghost* blinky = PacmanGameManager::Instance ? PacmanGameManager::Instance->Blinky.Get() : nullptr;
    if (!player || !player->currentNode || !grid || !blinky || !blinky->currentNode) return;
    const Node* p = player->currentNode;
    int x = p->x, y = p->y;
    if (AheadOfPlayer(p, player->currentMoveDirection, x, y)) {
        const Node* a = grid->GetCellValueClamped(x, y);
        x = a->x;
        y = a->y;
    }
    // With the point at (10, 8) and Blinky at (7, 6), the target is (13, 10), clamped to the grid.
    targetNode = grid->GetCellValueClamped(2 * x - blinky->currentNode->x, 2 * y - blinky->currentNode->y);
}
