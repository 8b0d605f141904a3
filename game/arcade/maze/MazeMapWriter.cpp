/*
 * Turns a map's cell array into the JSON text of a map file and hands it back only if the game's
 * own reader accepts it. Each cell is reduced to one letter, while scatter cells and teleports get
 * lists of their own. A wrong cell count stops the work at once; other problems are gathered over
 * the whole grid first, so an author sees them together.
 */
#include "game/arcade/maze/MazeMapWriter.h"

#include <nlohmann/json.hpp>

#include "game/arcade/maze/MazeContent.h"

namespace {
std::string CellText(int x, int y) { return "cell (" + std::to_string(x) + ", " + std::to_string(y) + ")"; }

// The one letter for a cell, or 0 when its flags take more than one. Scatter marks are listed apart.
char LetterOf(const Node& n, bool playerStart) {
    // Adds the flags as 0 or 1: a plain path cell gives 0, a lone power pellet 1, and a wall that
    // also has a pellet 2, which no single letter can say.
    const int kinds = !n.passable + n.isTeleportNode + n.hasPowerUpPellet + n.isGhostHouseEntrance + n.isGhostHouse + playerStart;
    // A ghost's letter implies a house cell and nothing more, so the sum must be exactly 1, the
    // house flag itself.
    if (n.ghostHouseOwner != GhostName::None) return n.isGhostHouse && kinds == 1 ? MazeContent::GhostLetter(n.ghostHouseOwner) : 0;
    if (kinds > 1) return 0;
    if (!n.passable) return '#';
    if (n.isTeleportNode) return 'T';
    if (n.hasPowerUpPellet) return 'o';
    if (n.isGhostHouseEntrance) return 'E';
    if (n.isGhostHouse) return '-';
    if (playerStart) return 'S';
    return '.';
}

std::string FlagsOf(const Node& n, bool playerStart) {
    std::string flags;
    const auto add = [&](bool on, const char* what) {
        if (on) flags += (flags.empty() ? "" : ", ") + std::string(what);
    };
    add(!n.passable, "wall");
    add(n.isTeleportNode, "teleport");
    add(n.hasPowerUpPellet, "power pellet");
    add(n.isGhostHouseEntrance, "house entrance");
    add(n.isGhostHouse, "house cell");
    // The built string is a temporary that lives until this call ends, long enough because add
    // copies it.
    add(n.ghostHouseOwner != GhostName::None,
        (std::string(NameOf(n.ghostHouseOwner)) + "'s start" + (n.isGhostHouse ? "" : " outside the house")).c_str());
    add(playerStart, "player start");
    return flags;
}
}  // namespace

std::optional<std::string> MazeMapWriter::Write(const PacmanMap& map, std::vector<std::string>& problems) {
    // The caller's list may already hold problems, so failure is judged by whether it grew, not by
    // whether it is empty.
    const std::size_t before = problems.size();
    const std::string label = map.name.empty() ? "the map" : map.name;
    auto problem = [&](const std::string& what) { problems.push_back(label + ": " + what); };
    // Must come before any use of the lookup below, which indexes the array unchecked.
    if (map.width <= 0 || map.height <= 0 || map.flattenedNodeArray.size() != static_cast<std::size_t>(map.width * map.height)) {
        problem(std::to_string(map.flattenedNodeArray.size()) + " cells stored for a " + std::to_string(map.width) + " x " +
                std::to_string(map.height) + " grid");
        return std::nullopt;
    }
    // Cells are stored row by row from y = 0: at width 10, cell (3, 2) is index 2 * 10 + 3 = 23.
    const auto at = [&](int x, int y) -> const Node& { return map.flattenedNodeArray[static_cast<std::size_t>(y * map.width + x)]; };

    nlohmann::ordered_json doc;
    doc["name"] = map.name;
    doc["rows"] = nlohmann::ordered_json::array();
    for (int y = map.height - 1; y >= 0; --y) {  // the file lists the top row first
        std::string row;
        for (int x = 0; x < map.width; ++x) {
            const Node& n = at(x, y);
            const bool start = map.playerStartCoordinate == engine::Vector2Int{x, y};
            const char letter = LetterOf(n, start);
            if (!letter) problem(CellText(x, y) + ": a map file has no letter for " + FlagsOf(n, start));
            // The '?' only keeps the row's length; the problem just recorded stops the text from
            // being returned.
            row += letter ? letter : '?';
        }
        doc["rows"].push_back(row);
    }
    doc["scatter"] = nlohmann::ordered_json::object();
    for (GhostName g : ALL_GHOSTS) {
        // A ghost without a scatter cell gets no entry here; a second one is a problem, since the
        // file holds one cell per ghost.
        const Node* first = nullptr;
        for (const Node& n : map.flattenedNodeArray) {
            if (n.scatterDestinationOwner != g) continue;
            if (first)
                problem(CellText(n.x, n.y) + ": a second scatter cell for " + std::string(NameOf(g)) + " (the first is " + CellText(first->x, first->y) + ")");
            else
                first = &n;
        }
        if (first) doc["scatter"][std::string(NameOf(g))] = {first->x, first->y};
    }
    doc["teleports"] = nlohmann::ordered_json::array();
    // The nested braces become an object with two arrays, such as "cell": [0, 4] and "to": [9, 4].
    for (const Node& n : map.flattenedNodeArray)
        if (n.isTeleportNode)
            doc["teleports"].push_back({{"cell", {n.x, n.y}}, {"to", {n.teleportDestinationCoordinate.x, n.teleportDestinationCoordinate.y}}});
    if (problems.size() > before) return std::nullopt;

    std::string text = doc.dump(2) + "\n";
    // What the game would refuse is not written: the reader's own check, under the map's name.
    if (!MazeContent::ParseMap(text, label, problems)) return std::nullopt;
    return text;
}
