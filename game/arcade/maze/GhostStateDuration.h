#pragma once
#include "game/arcade/maze/GhostState.h"

// One step of a level's ghost timeline.
struct GhostStateDuration {
    GhostState ghostState = GhostState::Scatter;
    float duration = 0;
};
