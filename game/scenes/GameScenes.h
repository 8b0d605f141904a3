#pragma once
#include "game/core/SceneNames.h"

// Registers the app's scenes in build order: "Gacha" (0), "Suika", "Pacman", "Balatro", then "Flappy",
// which no menu offers.
void RegisterGameScenes();
