#pragma once
#include "engine/core/Scene.h"

namespace engine {
class GameObject;
}
class TailorShopHandler;
class TailorFormHandler;

// Builds the main scene's tailor panel, its shop face with the custom costume tiles and the player's
// orders, its order form with the reference picture, and the shop panel's button that opens it.
class TailorScreens {
public:
    struct Built {
        TailorShopHandler* shop = nullptr;
        TailorFormHandler* form = nullptr;
    };
    // `shopPanel` gets the "Tailor" button at the right of its tab row; none leaves the panel to links only.
    static Built Build(engine::Scene& scene, engine::GameObject* shopPanel);
};
