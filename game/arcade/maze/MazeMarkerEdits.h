#pragma once
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "game/arcade/maze/GhostName.h"
#include "game/arcade/maze/NodeInfo.h"

// A maze author's edits of the markers under a PacmanMapReader's holder, by cell, as the mazemap
// command makes them. Each refuses what it cannot do and says why; each edited marker is re-tinted.
class MazeMarkerEdits {
public:
    explicit MazeMarkerEdits(engine::GameObject* holder) : holder(holder) {}

    // The marker standing on the cell (as ReadMap places it), or null.
    NodeInfo* MarkerAt(int x, int y) const;
    // A map file's cell letter: # wall, . path, o power pellet, E house entrance, - house cell, b p i c
    // a ghost's start (the ghost's earlier start stays a house cell). Teleports and scatter marks stay.
    bool Retype(int x, int y, char letter, std::string& error);
    // Makes the cell a teleport to `to`, or no teleport with none.
    bool SetTeleport(int x, int y, std::optional<engine::Vector2Int> to, std::string& error);
    // The ghost's scatter mark moves to the cell.
    bool MoveScatter(GhostName ghost, int x, int y, std::string& error);
    // The marker goes to the other cell and the one there comes to its cell.
    bool Move(int x, int y, int toX, int toY, std::string& error);

private:
    NodeInfo* Need(int x, int y, std::string& error) const;
    engine::GameObject* holder;
};
