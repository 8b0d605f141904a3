#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/arcade/maze/NodeInfo.h"
#include "game/arcade/maze/PacmanMap.h"

// A maze author's tool: lays a map out as one NodeInfo marker per cell, and reads the markers (moved,
// retyped, with teleports and ghost homes changed) back into the map. The game never uses it.
class PacmanMapReader : public engine::Component {
public:
    // Makes a marker (an object with a NodeInfo and a sprite) under `parent`.
    using Prefab = std::function<engine::GameObject*(engine::GameObject* parent)>;

    // The parent of the markers ReadMap reads.
    engine::Handle<engine::GameObject> worldNodesHolder;
    Prefab nodeInfoPrefab;
    PacmanMap* map = nullptr;

    static constexpr const char* NODES_OBJECT_NAME = "Nodes";

    // A new scene object "Nodes" at (-0.5, -0.5) with a marker for every stored cell, each at the centre
    // of its cell, and the teleport markers pointing at their destinations. Returns it.
    engine::GameObject* SpawnWorldNodesFromMap();
    // The markers under worldNodesHolder into `map`: its size, cells and teleports. The map's name and
    // player start stay as they are. A marker outside the grid is left out, with an error.
    void ReadMap();
};
