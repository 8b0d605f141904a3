/*
 * Chases or retreats by the distance to the player.
 */
#include "game/arcade/maze/Clyde.h"

#include "game/arcade/maze/Pacman.h"

void Clyde::FindChaseTarget() {
    Pacman* player = Player();
    Node::Grid* grid = Grid();
    if (!player || !player->currentNode || !grid || !currentNode) return;
    // Cells are counted along x plus y: 6 across and 4 up make 10, so he chases.
    targetNode = grid->GetGridDistance(currentNode, player->currentNode) > 9 ? player->currentNode : scatterTargetNode;
}
