#pragma once
#include <nlohmann/json.hpp>

#include "engine/core/Scene.h"

// Builds the fruit-merge scene: the box and its lose zone in the world, the hand, the header with
// score, best scores, next fruit and fruit chart, the controls, and the pause, shop and results panels.
class SuikaScene {
public:
    static void Build(engine::Scene& scene);
    // The scene values of the minigames (content "values/minigames.json"); empty when missing.
    static nlohmann::json Values();
};
