/*
 * Targets the player's cell, keeping the old target without one.
 */
#include "game/arcade/maze/Blinky.h"

#include "game/arcade/maze/Pacman.h"

void Blinky::FindChaseTarget() {
    if (Pacman* player = Player(); player && player->currentNode) targetNode = player->currentNode;
}
