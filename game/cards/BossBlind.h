#pragma once
#include <string>

// A boss blind as authored; each round works on a copy, so the authored list never changes.
struct BossBlind {
    std::string blindName;
    std::string description;
    std::string bossSprite;  // sprite name
    int minimumAnte = 1;
    float scoreMultiplier = 1;
    int rewardAmount = 0;
    bool activeOnce = false;
    BossBlind Clone() const { return *this; }
};
