#pragma once
#include "game/arcade/maze/Ghost.h"

// The pink ghost: aims four cells ahead of the player (and four to the left when it faces up or down).
class Pinky : public Ghost {
public:
    Pinky() { ghostName = GhostName::Pinky; }
    void FindChaseTarget() override;
};
