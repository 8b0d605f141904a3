/*
 * Converts a maze between the map's stored cells and marker objects in the scene.
 * SpawnWorldNodesFromMap makes a marker for each cell, and ReadMap rebuilds the cells from the
 * markers under worldNodesHolder. Both place cell (x, y) at local position (x + 0.5, y + 0.5). A
 * teleport is an object link on a marker but a coordinate in a cell, so both directions resolve it
 * in a second pass.
 */
#include "game/arcade/maze/PacmanMapReader.h"

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "game/arcade/maze/MazeTilemap.h"

namespace {
std::string CellText(int x, int y) { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }

// A cell and its marker carry the same kinds under the same names, both ways.
template <typename From, typename To>
void CopyInto(const From& from, To& to) {
    // A new kind of cell has to be added here, or it is lost in both directions. Teleports are
    // left out because the two sides store them differently.
    to.passable = from.passable;
    to.isGhostHouse = from.isGhostHouse;
    to.hasPowerUpPellet = from.hasPowerUpPellet;
    to.isGhostHouseEntrance = from.isGhostHouseEntrance;
    to.ghostHouseOwner = from.ghostHouseOwner;
    to.scatterDestinationOwner = from.scatterDestinationOwner;
}

// The spawn's tint: walls and plain house cells are told apart first.
void TintSpawned(NodeInfo& marker) {
    engine::SpriteRenderer* sprite = marker.Sprite();
    if (!sprite) return;
    if (!marker.passable) {
        sprite->color = NodeInfo::WALL_COLOR;
        return;
    }
    // House cells with an owner or a power-up pellet fall through to OnValidate, as do the other
    // passable cells.
    if (marker.isGhostHouse && marker.ghostHouseOwner == GhostName::None && !marker.hasPowerUpPellet) {
        sprite->color = NodeInfo::HOUSE_COLOR;
        return;
    }
    marker.OnValidate();
}
}  // namespace

engine::GameObject* PacmanMapReader::SpawnWorldNodesFromMap() {
    if (!map) {
        engine::Log::Error("PacmanMapReader: no map to spawn markers from");
        return nullptr;
    }
    if (!nodeInfoPrefab) {
        engine::Log::Error("PacmanMapReader: no marker template");
        return nullptr;
    }
    engine::GameObject* nodes = engine::CreateGameObject(NODES_OBJECT_NAME);
    nodes->AddComponent<MazeTilemap>();
    // Cancels the half-cell offset of the markers: cell (3, 2) has local position (3.5, 2.5) and
    // stands at (3, 2) in the world.
    nodes->transform()->SetPosition({-0.5f, -0.5f, 0});

    std::vector<NodeInfo*> markers;
    markers.reserve(map->flattenedNodeArray.size());
    for (Node& entry : map->flattenedNodeArray) {
        engine::GameObject* go = nodeInfoPrefab(nodes);
        go->transform()->localPosition = {static_cast<float>(entry.x) + 0.5f, static_cast<float>(entry.y) + 0.5f, 0};
        NodeInfo* marker = go->GetComponent<NodeInfo>();
        if (!marker) marker = go->AddComponent<NodeInfo>();
        // Points into the map's own array, so the link holds until that array is replaced.
        marker->node = &entry;
        CopyInto(entry, *marker);
        TintSpawned(*marker);
        // Markers keep the order of the array, and the teleport pass relies on equal indices.
        markers.push_back(marker);
    }
    // By coordinate: the same cell CreateGrid would give, without building a grid.
    for (std::size_t i = 0; i < markers.size(); ++i) {
        const Node& entry = map->flattenedNodeArray[i];
        if (!entry.isTeleportNode) continue;
        const Node* destination = map->At(entry.teleportDestinationCoordinate.x, entry.teleportDestinationCoordinate.y);
        if (!destination) continue;
        // The pointer difference is the destination's index: in a map 28 wide, cell (3, 2) is
        // entry 2 * 28 + 3 = 59, and so is its marker.
        markers[i]->teleportDesination = markers[static_cast<std::size_t>(destination - map->flattenedNodeArray.data())]->gameObject;
    }
    return nodes;
}

void PacmanMapReader::ReadMap() {
    engine::GameObject* holder = worldNodesHolder.Get();
    if (!map || !holder) {
        engine::Log::Error("PacmanMapReader: a map and the markers' holder are needed to read a map");
        return;
    }
    std::vector<NodeInfo*> markers;
    float maxX = 0, maxY = 0;
    for (int i = 0; i < holder->childCount(); ++i) {
        engine::GameObject* child = holder->GetChild(i);
        NodeInfo* marker = child->GetComponent<NodeInfo>();
        if (!marker) continue;
        markers.push_back(marker);
        maxX = std::max(maxX, child->transform()->localPosition.x);
        maxY = std::max(maxY, child->transform()->localPosition.y);
    }
    // The farthest marker sets the size: a largest x of 27.5 gives 28 columns. A holder without
    // markers gives a single cell.
    const int width = 1 + static_cast<int>(maxX), height = 1 + static_cast<int>(maxY);

    std::vector<Node> cells(static_cast<std::size_t>(width * height));
    std::vector<bool> marked(cells.size(), false);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            cells[static_cast<std::size_t>(x + width * y)].x = x;
            cells[static_cast<std::size_t>(x + width * y)].y = y;
        }
    // Each marker's entry in `cells`, or -1 when it lies outside the grid.
    std::vector<long> entryOf(markers.size(), -1);
    for (std::size_t m = 0; m < markers.size(); ++m) {
        const engine::Vector3 at = markers[m]->transform()->localPosition;
        // Undoes the spawn offset, so 27.5 becomes column 27. The cast cuts towards zero: a marker
        // at 0.2 gives -0.3 and still counts as column 0, while one at -0.5 gives -1 and is
        // refused.
        const int x = static_cast<int>(at.x - 0.5f), y = static_cast<int>(at.y - 0.5f);
        if (x < 0 || y < 0 || x >= width || y >= height) {
            engine::Log::Error("PacmanMapReader: the marker \"" + markers[m]->gameObject->name + "\" at cell " + CellText(x, y) +
                               " lies outside the grid and is left out");
            continue;
        }
        const auto i = static_cast<std::size_t>(x + width * y);
        if (marked[i]) engine::Log::Warning("PacmanMapReader: two markers on cell " + CellText(x, y) + "; the later one holds");
        marked[i] = true;
        // Overwrites the kinds copied from an earlier marker on the same cell, so the order of the
        // holder's children decides.
        CopyInto(*markers[m], cells[i]);
        entryOf[m] = static_cast<long>(i);
    }
    for (std::size_t i = 0; i < cells.size(); ++i)
        if (!marked[i]) engine::Log::Warning("PacmanMapReader: no marker on cell " + CellText(cells[i].x, cells[i].y) + "; it reads as a path");
    // Runs after the markers have their entries, since a destination may come later among the
    // children than its teleport.
    for (std::size_t m = 0; m < markers.size(); ++m) {
        engine::GameObject* destination = markers[m]->teleportDesination.Get();
        if (entryOf[m] < 0 || !destination) continue;
        auto to = std::find_if(markers.begin(), markers.end(), [destination](const NodeInfo* n) { return n->gameObject == destination; });
        const long toEntry = to == markers.end() ? -1 : entryOf[static_cast<std::size_t>(to - markers.begin())];
        // Covers both a destination that is not among the markers and one that lies outside the
        // grid. The cell keeps its other kinds and is simply no teleport.
        if (toEntry < 0) {
            engine::Log::Error("PacmanMapReader: the teleport at cell " + CellText(cells[static_cast<std::size_t>(entryOf[m])].x,
                                                                                     cells[static_cast<std::size_t>(entryOf[m])].y) +
                               " points at a marker that is not read; it is left out");
            continue;
        }
        Node& from = cells[static_cast<std::size_t>(entryOf[m])];
        from.isTeleportNode = true;
        from.teleportDestinationCoordinate = cells[static_cast<std::size_t>(toEntry)].GridPosition();
    }

    // The map is untouched up to this point, so the early return above leaves the old level whole.
    map->width = width;
    map->height = height;
    map->originPosition = {0, 0, 0};
    map->cellSize = 1;
    map->cellGap = 0;
    map->flattenedNodeArray = std::move(cells);
    // The grid refers to the stored nodes themselves, so it has to be made anew once the array has
    // been replaced.
    map->CreateGrid();
    // The move also made the markers' old node pointers stale. Two markers on one cell end up
    // linked to the same node, and refused ones are not relinked.
    for (std::size_t m = 0; m < markers.size(); ++m)
        if (entryOf[m] >= 0) markers[m]->node = &map->flattenedNodeArray[static_cast<std::size_t>(entryOf[m])];
}
