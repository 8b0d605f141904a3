#include "game/arcade/maze/MazeContent.h"

#include <nlohmann/json.hpp>

#include "engine/core/Files.h"
#include "engine/core/Log.h"

using nlohmann::json;

namespace {

std::string CellText(int x, int y) { return "cell (" + std::to_string(x) + ", " + std::to_string(y) + ")"; }

std::optional<GhostName> GhostFromText(const std::string& text) {
    for (GhostName g : ALL_GHOSTS)
        if (NameOf(g) == text) return g;
    return std::nullopt;
}

std::optional<GhostState> StateFromText(const std::string& text) {
    for (GhostState s : {GhostState::Scatter, GhostState::Chase, GhostState::Frightened, GhostState::Eaten})
        if (NameOf(s) == text) return s;
    return std::nullopt;
}

// [x, y] as a grid coordinate, or none.
std::optional<engine::Vector2Int> Coordinate(const json& value) {
    if (!value.is_array() || value.size() != 2 || !value[0].is_number_integer() || !value[1].is_number_integer()) return std::nullopt;
    return engine::Vector2Int{value[0].get<int>(), value[1].get<int>()};
}

// The cell letters of a map file: what each one makes of a node.
bool ApplyCell(char c, Node& node, GhostName& owner) {
    owner = GhostName::None;
    switch (c) {
        case '#': node.passable = false; return true;
        case '.': case 'S': case 'T': return true;
        case 'o': node.hasPowerUpPellet = true; return true;
        case 'E': node.isGhostHouseEntrance = true; return true;
        case '-': node.isGhostHouse = true; return true;
        case 'b': owner = GhostName::Blinky; break;
        case 'p': owner = GhostName::Pinky; break;
        case 'i': owner = GhostName::Inky; break;
        case 'c': owner = GhostName::Clyde; break;
        default: return false;
    }
    node.isGhostHouse = true;
    node.ghostHouseOwner = owner;
    return true;
}

}  // namespace

std::optional<PacmanMap> MazeContent::ParseMap(const std::string& text, const std::string& label, std::vector<std::string>& problems) {
    const std::size_t before = problems.size();
    auto problem = [&](const std::string& what) { problems.push_back(label + ": " + what); };
    const json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        problem("not a JSON object");
        return std::nullopt;
    }
    if (!doc.contains("rows") || !doc["rows"].is_array() || doc["rows"].empty()) {
        problem("\"rows\" must be a list of at least one row of cells");
        return std::nullopt;
    }
    PacmanMap map;
    map.name = doc.value("name", "");
    if (map.name.empty()) problem("\"name\" is missing; it keys the level's best score");
    const json& rows = doc["rows"];
    map.height = static_cast<int>(rows.size());
    map.width = rows[0].is_string() ? static_cast<int>(rows[0].get<std::string>().size()) : 0;
    if (map.width == 0) {
        problem("the first row is empty or not text");
        return std::nullopt;
    }
    map.flattenedNodeArray.resize(static_cast<std::size_t>(map.width * map.height));
    int starts = 0;
    for (int r = 0; r < map.height; ++r) {
        const int y = map.height - 1 - r;  // the file lists the top row first; up is +y
        const std::string row = rows[static_cast<std::size_t>(r)].is_string() ? rows[static_cast<std::size_t>(r)].get<std::string>() : "";
        if (static_cast<int>(row.size()) != map.width) {
            problem("row " + std::to_string(r + 1) + " (y = " + std::to_string(y) + ") is " + std::to_string(row.size()) +
                    " cells wide, the first row " + std::to_string(map.width));
            continue;
        }
        for (int x = 0; x < map.width; ++x) {
            Node& node = map.flattenedNodeArray[static_cast<std::size_t>(y * map.width + x)];
            node.x = x;
            node.y = y;
            GhostName owner;
            const char c = row[static_cast<std::size_t>(x)];
            if (!ApplyCell(c, node, owner)) problem(CellText(x, y) + ": unknown cell '" + std::string(1, c) + "'");
            if (c == 'S') {
                ++starts;
                map.playerStartCoordinate = {x, y};
            }
            if (c == 'T') node.isTeleportNode = true;
        }
    }
    if (problems.size() > before) return std::nullopt;

    if (starts != 1) problem(std::to_string(starts) + " player start cells ('S'); a map needs exactly one");
    bool entrance = false;
    for (const Node& n : map.flattenedNodeArray) entrance = entrance || n.isGhostHouseEntrance;
    if (!entrance) problem("no ghost-house entrance cell ('E')");

    const json scatter = doc.value("scatter", json::object());
    for (const auto& [key, value] : scatter.items())
        if (!GhostFromText(key)) problem("scatter: \"" + key + "\" is not a ghost (Blinky, Pinky, Inky, Clyde)");
    for (GhostName g : ALL_GHOSTS) {
        const std::string ghost(NameOf(g));
        if (!map.GetGhostStartingNode(g)) problem("no start cell for " + ghost);
        if (!scatter.contains(ghost)) {
            problem("no scatter cell for " + ghost);
            continue;
        }
        const auto at = Coordinate(scatter[ghost]);
        Node* cell = at ? map.At(at->x, at->y) : nullptr;
        if (!cell) {
            problem("scatter cell of " + ghost + " " + scatter[ghost].dump() + " lies outside the " + std::to_string(map.width) + " x " +
                    std::to_string(map.height) + " grid");
            continue;
        }
        if (cell->scatterDestinationOwner != GhostName::None)
            problem(CellText(at->x, at->y) + ": scatter cell of both " + std::string(NameOf(cell->scatterDestinationOwner)) + " and " + ghost);
        else
            cell->scatterDestinationOwner = g;
    }

    for (const json& t : doc.value("teleports", json::array())) {
        const auto from = t.is_object() && t.contains("cell") ? Coordinate(t["cell"]) : std::nullopt;
        const auto to = t.is_object() && t.contains("to") ? Coordinate(t["to"]) : std::nullopt;
        if (!from || !to) {
            problem("teleport " + t.dump() + " needs \"cell\" and \"to\" as [x, y]");
            continue;
        }
        Node* cell = map.At(from->x, from->y);
        if (!cell || !cell->isTeleportNode) {
            problem(CellText(from->x, from->y) + ": a teleport is listed but the cell is not a teleport cell ('T')");
            continue;
        }
        Node* dest = map.At(to->x, to->y);
        if (!dest || !dest->passable || dest->isGhostHouse)
            problem(CellText(from->x, from->y) + ": teleport destination " + CellText(to->x, to->y) + " is outside the grid, a wall or a house cell");
        cell->teleportDestinationCoordinate = *to;
        cell->isTeleportNode = true;
    }
    for (const Node& n : map.flattenedNodeArray) {
        if (!n.isTeleportNode) continue;
        bool listed = false;
        for (const json& t : doc.value("teleports", json::array()))
            if (t.is_object() && t.contains("cell") && Coordinate(t["cell"]) == std::optional<engine::Vector2Int>({n.x, n.y})) listed = true;
        if (!listed) problem(CellText(n.x, n.y) + ": teleport cell without a destination in \"teleports\"");
    }
    if (starts == 1 && !map.CheckPlayerCoordinate())
        problem(CellText(map.playerStartCoordinate.x, map.playerStartCoordinate.y) + ": the player start must be a passable cell outside the house");
    if (problems.size() > before) return std::nullopt;
    return map;
}

MazeContent MazeContent::Load(const std::string& contentFolder) {
    MazeContent content;
    auto problem = [&](const std::string& what) { content.problems.push_back(std::string(INDEX_FILE) + ": " + what); };
    const auto text = engine::Files::ReadText(engine::Files::Join(contentFolder, INDEX_FILE));
    const json doc = text ? json::parse(*text, nullptr, false) : json();
    if (!text || doc.is_discarded() || !doc.is_object()) {
        problem(text ? "not a JSON object" : "cannot be read");
    } else {
        content.basicPelletScore = doc.value("basicPelletScore", content.basicPelletScore);
        content.powerupPelletScore = doc.value("powerupPelletScore", content.powerupPelletScore);
        content.ghostEatenBaseScore = doc.value("ghostEatenBaseScore", content.ghostEatenBaseScore);
        content.ghostEatenConsecutiveBonusScore = doc.value("ghostEatenConsecutiveBonusScore", content.ghostEatenConsecutiveBonusScore);
        content.ghostScoreBonusDuration = doc.value("ghostScoreBonusDuration", content.ghostScoreBonusDuration);
        content.frightenedStateDuration = doc.value("frightenedStateDuration", content.frightenedStateDuration);
        content.adUnitName = doc.value("adUnitName", content.adUnitName);
        content.playerMovementSpeed = doc.value("playerMovementSpeed", content.playerMovementSpeed);
        const json speeds = doc.value("ghostMovementSpeeds", json::object());
        for (GhostName g : ALL_GHOSTS) {
            const std::string ghost(NameOf(g));
            if (!speeds.contains(ghost) || !speeds[ghost].is_number() || speeds[ghost].get<float>() <= 0)
                problem("ghostMovementSpeeds needs a speed above 0 for " + ghost);
            else
                content.ghostMovementSpeeds[g] = speeds[ghost].get<float>();
        }
        for (const json& d : doc.value("difficulties", json::array())) {
            PacmanDifficulty difficulty;
            difficulty.name = d.value("name", "");
            for (const json& step : d.value("ghostStateDurations", json::array())) {
                const auto state = StateFromText(step.value("ghostState", ""));
                const float duration = step.value("duration", -1.0f);
                if (!state || *state == GhostState::Eaten || *state == GhostState::Frightened || duration < 0) {
                    problem("difficulty \"" + difficulty.name + "\": step " + step.dump() + " needs \"ghostState\" Scatter or Chase and a \"duration\" of 0 or more");
                    continue;
                }
                difficulty.ghostStateDurations.push_back({*state, duration});
            }
            if (difficulty.ghostStateDurations.empty()) problem("difficulty \"" + difficulty.name + "\" has no steps");
            content.difficulties.push_back(std::move(difficulty));
        }
        if (content.difficulties.empty()) problem("no difficulties");
        for (const json& file : doc.value("maps", json::array())) {
            if (!file.is_string()) {
                problem("maps: " + file.dump() + " is not a file name");
                continue;
            }
            const std::string label = "maze/" + file.get<std::string>();
            const auto mapText = engine::Files::ReadText(engine::Files::Join(contentFolder, label));
            if (!mapText) {
                content.problems.push_back(label + ": cannot be read");
                content.refusedMaps.push_back(label);
                continue;
            }
            if (auto map = ParseMap(*mapText, label, content.problems))
                content.maps.push_back(std::move(*map));
            else
                content.refusedMaps.push_back(label);
        }
        if (content.maps.empty()) problem("no playable maps");
    }
    for (const std::string& p : content.problems) engine::Log::Error(p);
    return content;
}
