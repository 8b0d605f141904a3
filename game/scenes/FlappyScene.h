#pragma once
#include "engine/core/Scene.h"

// Builds the flappy scene: sky, ground, the bird, the wall spawner, the score and the results panel.
class FlappyScene {
public:
    static void Build(engine::Scene& scene);
    // One wall: two pipes and the scoring gap between them, as the spawner's template.
    static engine::GameObject* MakeWall(float moveSpeed);
};
