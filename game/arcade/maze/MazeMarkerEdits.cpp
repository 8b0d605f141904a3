/*
 * Edits a maze by changing the marker objects under one holder, found by the cell they stand on.
 * Each edit looks up its markers and checks its input before it changes anything, so a refused
 * edit leaves the markers as they were and explains itself in the error text. Edits that name a
 * ghost first take the mark from its earlier holder, which keeps it on one marker.
 */
#include "game/arcade/maze/MazeMarkerEdits.h"

#include "game/arcade/maze/MazeContent.h"

namespace {
std::string CellText(int x, int y) { return "cell (" + std::to_string(x) + ", " + std::to_string(y) + ")"; }
}  // namespace

// Searches the direct children in order and returns the first match; children without a NodeInfo
// are passed over.
NodeInfo* MazeMarkerEdits::MarkerAt(int x, int y) const {
    if (!holder) return nullptr;
    for (int i = 0; i < holder->childCount(); ++i) {
        NodeInfo* marker = holder->GetChild(i)->GetComponent<NodeInfo>();
        if (!marker) continue;
        const engine::Vector3 at = marker->transform()->localPosition;
        // Markers stand at cell centres: one at (3.5, 2.5) is on cell (3, 2).
        if (static_cast<int>(at.x - 0.5f) == x && static_cast<int>(at.y - 0.5f) == y) return marker;
    }
    return nullptr;
}

// Writes the error only on failure. A marker found here also proves the holder is not null, which
// the loops in Retype and MoveScatter rely on.
NodeInfo* MazeMarkerEdits::Need(int x, int y, std::string& error) const {
    NodeInfo* marker = MarkerAt(x, y);
    if (!marker) error = "no marker on " + CellText(x, y);
    return marker;
}

bool MazeMarkerEdits::Retype(int x, int y, char letter, std::string& error) {
    NodeInfo* marker = Need(x, y, error);
    if (!marker) return false;
    // 'S' and 'T' read as a path but are not kinds of a marker: the start and teleports have their own edits.
    Node kinds;
    // The letter is tried on a scratch node, so a bad one is refused before any marker is touched.
    if (letter == 'S' || letter == 'T' || !MazeContent::ApplyCellLetter(letter, kinds)) {
        error = CellText(x, y) + ": '" + std::string(1, letter) + "' is not a cell letter (# . o E - b p i c; teleports have their own edit)";
        return false;
    }
    const GhostName ghost = kinds.ghostHouseOwner;
    // Runs before the new owner is set: the marker being edited may itself be the ghost's present
    // start, and would otherwise be cleared again.
    if (ghost != GhostName::None)
        for (int i = 0; i < holder->childCount(); ++i)
            if (NodeInfo* other = holder->GetChild(i)->GetComponent<NodeInfo>(); other && other->ghostHouseOwner == ghost) {
                other->ghostHouseOwner = GhostName::None;
                other->OnValidate();
            }
    marker->passable = kinds.passable;
    marker->hasPowerUpPellet = kinds.hasPowerUpPellet;
    marker->isGhostHouseEntrance = kinds.isGhostHouseEntrance;
    marker->isGhostHouse = kinds.isGhostHouse;
    marker->ghostHouseOwner = ghost;
    // OnValidate leaves the colour alone for a marker of no tinted kind, so the old tint has to be
    // wiped first.
    if (engine::SpriteRenderer* sprite = marker->Sprite()) sprite->color = engine::Color::White();
    marker->OnValidate();
    return true;
}

bool MazeMarkerEdits::SetTeleport(int x, int y, std::optional<engine::Vector2Int> to, std::string& error) {
    NodeInfo* marker = Need(x, y, error);
    if (!marker) return false;
    if (!to) {
        marker->teleportDesination = nullptr;
        if (engine::SpriteRenderer* sprite = marker->Sprite()) sprite->color = engine::Color::White();
        marker->OnValidate();
        return true;
    }
    // The destination is looked up before the link changes, so a missing one keeps the earlier
    // teleport.
    NodeInfo* destination = Need(to->x, to->y, error);
    if (!destination) return false;
    // The link is to the marker object, not to a cell number, so it follows the destination when
    // Move puts that elsewhere.
    marker->teleportDesination = destination->gameObject;
    marker->OnValidate();
    return true;
}

bool MazeMarkerEdits::MoveScatter(GhostName ghost, int x, int y, std::string& error) {
    NodeInfo* marker = Need(x, y, error);
    if (!marker) return false;
    if (ghost == GhostName::None) {
        error = "a scatter mark belongs to a ghost";
        return false;
    }
    for (int i = 0; i < holder->childCount(); ++i)
        if (NodeInfo* other = holder->GetChild(i)->GetComponent<NodeInfo>(); other && other->scatterDestinationOwner == ghost)
            other->scatterDestinationOwner = GhostName::None;
    marker->scatterDestinationOwner = ghost;
    marker->OnValidate();
    return true;
}

bool MazeMarkerEdits::Move(int x, int y, int toX, int toY, std::string& error) {
    NodeInfo* marker = Need(x, y, error);
    NodeInfo* there = marker ? Need(toX, toY, error) : nullptr;
    if (!marker || !there) return false;
    // Only the positions trade places; each marker takes its kind, owner marks and teleport link
    // along to the new cell.
    std::swap(marker->transform()->localPosition, there->transform()->localPosition);
    return true;
}
