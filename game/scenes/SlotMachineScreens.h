#pragma once
#include <optional>
#include <string>

#include "engine/core/Scene.h"

class PanelSwitcher;
class PomPomSlotMachine;
class QingqueSlotMachine;
class SlotMachineHandler;

// Builds the slot machine panel of the main scene with its two hosts; the play-mode panel opens it.
class SlotMachineScreens {
public:
    static SlotMachineHandler* Build(engine::Scene& scene, PanelSwitcher* switcher);
    // The scene values of "values/slotmachine.json" (its text, none when missing); a value of the wrong
    // type or range is logged and the built-in one stays, a broken prize tier breaks the whole table.
    static void ApplyValues(const std::optional<std::string>& text, SlotMachineHandler* handler, PomPomSlotMachine* pompom,
                            QingqueSlotMachine* qingque);
    static constexpr const char* VALUES = "values/slotmachine.json";
};
