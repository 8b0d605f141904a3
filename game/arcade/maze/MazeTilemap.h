#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/arcade/maze/Node.h"

// The level's walls drawn from its grid: one tile per wall cell and a bar over each house entrance,
// all tinted by one colour (the victory flash tweens it).
class MazeTilemap : public engine::Component {
public:
    engine::SpritePtr wallTile;
    engine::SpritePtr doorTile;

    void Build(const Node::Grid& grid);
    engine::Color GetColor() const { return color; }
    void SetColor(engine::Color value);
    int tileCount() const { return static_cast<int>(tiles.size()); }

private:
    engine::Color color = engine::Color::White();
    std::vector<engine::SpriteRenderer*> tiles;
};
