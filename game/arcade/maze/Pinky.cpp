/*
 * Takes the chase target from AheadOfPlayer, clamped to the grid; without a player the old target
 * stays.
 */
#include "game/arcade/maze/Pinky.h"

#include "game/arcade/maze/Pacman.h"

void Pinky::FindChaseTarget() {
    Pacman* player = Player();
    Node::Grid* grid = Grid();
    if (!player || !player->currentNode || !grid) return;
    int x = 0, y = 0;
    if (AheadOfPlayer(player->currentNode, player->currentMoveDirection, x, y)) targetNode = grid->GetCellValueClamped(x, y);
}
