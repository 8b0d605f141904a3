#pragma once
#include "game/arcade/maze/Ghost.h"

// The cyan ghost: aims past the point ahead of the player, as far again as Blinky is from it.
class Inky : public Ghost {
public:
    Inky() { ghostName = GhostName::Inky; }
    void FindChaseTarget() override;
};
