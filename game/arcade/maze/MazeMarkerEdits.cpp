#include "game/arcade/maze/MazeMarkerEdits.h"

namespace {
std::string CellText(int x, int y) { return "cell (" + std::to_string(x) + ", " + std::to_string(y) + ")"; }

std::optional<GhostName> GhostOf(char letter) {
    switch (letter) {
        case 'b': return GhostName::Blinky;
        case 'p': return GhostName::Pinky;
        case 'i': return GhostName::Inky;
        case 'c': return GhostName::Clyde;
        default: return std::nullopt;
    }
}
}  // namespace

NodeInfo* MazeMarkerEdits::MarkerAt(int x, int y) const {
    if (!holder) return nullptr;
    for (int i = 0; i < holder->childCount(); ++i) {
        NodeInfo* marker = holder->GetChild(i)->GetComponent<NodeInfo>();
        if (!marker) continue;
        const engine::Vector3 at = marker->transform()->localPosition;
        if (static_cast<int>(at.x - 0.5f) == x && static_cast<int>(at.y - 0.5f) == y) return marker;
    }
    return nullptr;
}

NodeInfo* MazeMarkerEdits::Need(int x, int y, std::string& error) const {
    NodeInfo* marker = MarkerAt(x, y);
    if (!marker) error = "no marker on " + CellText(x, y);
    return marker;
}

bool MazeMarkerEdits::Retype(int x, int y, char letter, std::string& error) {
    NodeInfo* marker = Need(x, y, error);
    if (!marker) return false;
    const std::optional<GhostName> ghost = GhostOf(letter);
    if (!ghost && std::string("#.oE-").find(letter) == std::string::npos) {
        error = CellText(x, y) + ": '" + std::string(1, letter) + "' is not a cell letter (# . o E - b p i c; teleports have their own edit)";
        return false;
    }
    if (ghost)
        for (int i = 0; i < holder->childCount(); ++i)
            if (NodeInfo* other = holder->GetChild(i)->GetComponent<NodeInfo>(); other && other->ghostHouseOwner == *ghost) {
                other->ghostHouseOwner = GhostName::None;
                other->OnValidate();
            }
    marker->passable = letter != '#';
    marker->hasPowerUpPellet = letter == 'o';
    marker->isGhostHouseEntrance = letter == 'E';
    marker->isGhostHouse = letter == '-' || ghost.has_value();
    marker->ghostHouseOwner = ghost.value_or(GhostName::None);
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
    NodeInfo* destination = Need(to->x, to->y, error);
    if (!destination) return false;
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
    std::swap(marker->transform()->localPosition, there->transform()->localPosition);
    return true;
}
