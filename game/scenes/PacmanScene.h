#pragma once
#include <memory>

#include "engine/core/Scene.h"

class MazeContent;

// Builds the maze game's scene: camera, game manager with its templates, level selector, score,
// the death screen and the result panel.
class PacmanScene {
public:
    // With the shipped maze content.
    static void Build(engine::Scene& scene);
    // With the given content (tests use small mazes).
    static void BuildWith(engine::Scene& scene, std::shared_ptr<MazeContent> content);

    // World units across the view: the widest maze and a margin.
    static constexpr float VIEW_WIDTH = 20;
};
