#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/render/SpriteRenderer.h"
#include "game/arcade/maze/GhostName.h"
#include "game/arcade/maze/Node.h"

// A maze author's marker for one cell, a scene object with a sprite: what it says is what
// PacmanMapReader::ReadMap writes into that cell. Its cell is where it stands under the markers' holder.
class NodeInfo : public engine::Component {
public:
    // The cell it was spawned from or last read into.
    Node* node = nullptr;
    bool passable = true;
    // The destination cell's marker; empty: not a teleport.
    engine::Handle<engine::GameObject> teleportDesination;
    bool hasPowerUpPellet = false;
    bool isGhostHouse = false;
    bool isGhostHouseEntrance = false;
    GhostName ghostHouseOwner = GhostName::None;
    GhostName scatterDestinationOwner = GhostName::None;

    static constexpr engine::Color TELEPORT_COLOR{0.5f, 0.5f, 0.5f, 1};
    static constexpr engine::Color BLINKY_COLOR{1, 0, 0, 1};
    static constexpr engine::Color PINKY_COLOR{1, 0.05f, 0.6f, 1};
    static constexpr engine::Color INKY_COLOR{0, 1, 1, 1};
    static constexpr engine::Color CLYDE_COLOR{1, 0.5f, 0, 1};
    static constexpr engine::Color PELLET_COLOR{1, 235.0f / 255, 4.0f / 255, 1};
    static constexpr engine::Color HOUSE_COLOR{1, 0, 1, 1};
    static constexpr engine::Color WALL_COLOR{0, 0, 0, 1};

    // After an edit: tints the sprite by the marker's kind (teleport, a ghost's start, a power pellet),
    // else leaves its colour.
    void OnValidate();
    // Red for 100 ms, then white.
    void Flash();
    engine::SpriteRenderer* Sprite() const;

private:
    engine::Routine FlashRoutine();
};
