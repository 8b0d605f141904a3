#pragma once
#include <string>
#include <vector>

#include "game/arcade/maze/GhostStateDuration.h"

// A level's ghost timeline: the steps in order; the last one stays for the rest of the level.
struct PacmanDifficulty {
    std::string name;
    std::vector<GhostStateDuration> ghostStateDurations;
};
