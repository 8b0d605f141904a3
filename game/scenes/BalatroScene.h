#pragma once

namespace engine {
class Scene;
}

// Builds the card scene "Balatro": the table with its rows, the play, cash-out, shop, pack and lose
// panels, the poker-hand list and the popup, and puts the scene values on the game objects.
class BalatroScene {
public:
    static void Build(engine::Scene& scene);
};
