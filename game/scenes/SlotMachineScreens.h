#pragma once
#include "engine/core/Scene.h"

class PanelSwitcher;
class SlotMachineHandler;

// Builds the slot machine panel of the main scene with its two hosts; the play-mode panel opens it.
class SlotMachineScreens {
public:
    static SlotMachineHandler* Build(engine::Scene& scene, PanelSwitcher* switcher);
};
