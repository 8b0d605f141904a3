#pragma once
#include "game/arcade/maze/Ghost.h"

// The orange ghost: chases the player from ten cells away or more, else heads for its scatter cell.
class Clyde : public Ghost {
public:
    Clyde() { ghostName = GhostName::Clyde; }
    void FindChaseTarget() override;
};
