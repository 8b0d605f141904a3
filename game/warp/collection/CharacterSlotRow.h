#pragma once
#include <array>

#include "engine/core/Component.h"
#include "game/warp/collection/CharacterSlot.h"

// One row of the character grid: three cells.
class CharacterSlotRow : public engine::Component {
public:
    static constexpr int SLOTS = 3;
    std::array<CharacterSlot*, SLOTS> slots{};
};
