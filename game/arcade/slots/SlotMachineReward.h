#pragma once

// One prize tier of the slot machine and its chance in percent.
struct SlotMachineReward {
    int tier = 1;
    float rate = 0;
};
