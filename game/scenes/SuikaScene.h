#pragma once
#include <nlohmann/json.hpp>

#include <string>

#include "engine/core/JsonRead.h"
#include "engine/core/Scene.h"

// Builds the fruit-merge scene: the box and its lose zone in the world, the hand, the header with
// score, best scores, next fruit and fruit chart, the controls, and the pause, shop and results panels.
class SuikaScene {
public:
    static void Build(engine::Scene& scene);
    // The scene values of the minigames (content "values/minigames.json"); empty when missing.
    static nlohmann::json Values();
    // One scene value of a section of those (`where` names it in the log); the fallback when it is
    // absent, or logged and kept when it has the wrong type or does not fit.
    template <typename T>
    static T Value(const nlohmann::json& values, const char* key, T fallback, const char* where = "values/minigames.json, \"suika\"") {
        engine::JsonRead::ReadOrKeep(values, key, fallback, where);
        return fallback;
    }
    // A minigame's way out: through the scene loader when there is one, else a direct load.
    static void ChangeScene(const std::string& name);
};
