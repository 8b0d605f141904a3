#pragma once
#include <cstdint>
#include <string>

#include "game/cards/CardTypes.h"

// One row of the poker-hand table; planets raise its level, chips and mult.
struct RunInfo {
    std::string name;
    RunType type = RunType::HighCard;
    int level = 1;
    std::int64_t baseScore = 0;
    std::int64_t multiplier = 0;
    int timesPlayed = 0;
};
