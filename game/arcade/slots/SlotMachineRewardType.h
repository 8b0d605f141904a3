#pragma once

// The kinds of slot machine prize, by name.
enum class SlotMachineRewardType { SkinNurse = 0, SkinPart = 1, GoldenTrash = 2, RandomTrash = 3, RandomCharacter = 4 };
