#pragma once
#include "game/arcade/maze/Ghost.h"

// The red ghost: chases the player's own cell.
class Blinky : public Ghost {
public:
    Blinky() { ghostName = GhostName::Blinky; }
    void FindChaseTarget() override;
};
