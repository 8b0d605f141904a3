#pragma once
#include <array>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

// The eleven fruit sizes and the two ways a fruit is made: a physics fruit that falls, collides and
// merges, and a held fruit whose collider is a trigger so it neither falls nor collides.
class FruitTemplates {
public:
    static constexpr int COUNT = 11;
    static constexpr int FRUIT_LAYER = 8;
    static constexpr const char* FRUIT_TAG = "SuikaFruit";
    static constexpr const char* LOSE_TAG = "SuikaGameOverTrigger";

    struct Size {
        float radius;  // world units
        float mass;
        int points;
    };
    // Scene values; the sprites are drawn to these radii at 100 pixels a unit.
    static inline std::array<Size, COUNT> sizes = [] {
        std::array<Size, COUNT> s{};
        for (int i = 0; i < COUNT; ++i) s[static_cast<std::size_t>(i)] = {0.14f + 0.09f * static_cast<float>(i), 1.0f + 0.4f * static_cast<float>(i), i + 1};
        return s;
    }();

    static bool Valid(int index) { return index >= 0 && index < COUNT; }
    static engine::GameObject* MakePhysicsFruit(int index, engine::GameObject* parent, engine::Vector3 worldPosition);
    static engine::GameObject* MakeHeldFruit(int index, engine::GameObject* parent);
};
