/*
 * Reads the maze game's index file and the maps it lists into a MazeContent, checking the values
 * on the way. Problems are collected as texts instead of stopping at the first, so one run tells
 * an editor as much as possible. Load takes the scores, speeds and difficulties from the index and
 * hands each map's text to ParseMap, which appends to the same problem list. A map is taken whole
 * or refused, while a bad difficulty step is dropped on its own.
 */
#include "game/arcade/maze/MazeContent.h"

#include <nlohmann/json.hpp>

#include "engine/core/Files.h"
#include "engine/core/JsonRead.h"
#include "engine/core/Log.h"

using engine::JsonRead;
using nlohmann::json;

namespace {

std::string CellText(int x, int y) { return "cell (" + std::to_string(x) + ", " + std::to_string(y) + ")"; }

// The match is exact and case-sensitive. "None" gives no ghost, since ALL_GHOSTS leaves it out.
std::optional<GhostName> GhostFromText(const std::string& text) {
    for (GhostName g : ALL_GHOSTS)
        if (NameOf(g) == text) return g;
    return std::nullopt;
}

// Knows all four states; Load then narrows a timeline step to Scatter and Chase.
std::optional<GhostState> StateFromText(const std::string& text) {
    for (GhostState s : {GhostState::Scatter, GhostState::Chase, GhostState::Frightened, GhostState::Eaten})
        if (NameOf(s) == text) return s;
    return std::nullopt;
}

// [x, y] as a grid coordinate, or none.
std::optional<engine::Vector2Int> Coordinate(const json& value) {
    const auto xy = JsonRead::As<std::vector<int>>(value);
    // The size is tested before value[0] and value[1] are read. Both must be whole numbers in the
    // JSON itself, so [1.5, 2] is refused and not cut down to (1, 2).
    if (!xy || xy->size() != 2 || !value[0].is_number_integer() || !value[1].is_number_integer()) return std::nullopt;
    return engine::Vector2Int{(*xy)[0], (*xy)[1]};
}

// Member `key` into `out` when it is there and of its type; otherwise `out` stays and the problem is told.
template <typename T, typename Problem>
void ReadField(const json& object, const char* key, T& out, const Problem& problem, const std::string& prefix = "") {
    std::string why;
    if (!JsonRead::Read(object, key, out, why)) problem(prefix + why);
}

// A list member: empty when absent; anything else but a list is told.
template <typename Problem>
json ListField(const json& object, const char* key, const Problem& problem, const std::string& prefix = "") {
    // The list is returned by value, so a caller can loop over the result directly. Callers that
    // need at least one entry must check for that themselves, as Load does for difficulties and
    // maps.
    const json* v = JsonRead::Member(object, key);
    if (!v) return json::array();
    if (v->is_array()) return *v;
    problem(prefix + JsonRead::Problem(key, "a list", *v));
    return json::array();
}

}  // namespace

// The letter of a ghost's start cell in a map row. None gives 0, which ApplyCellLetter never
// compares with because it walks ALL_GHOSTS.
char MazeContent::GhostLetter(GhostName ghost) {
    switch (ghost) {
        case GhostName::Blinky: return 'b';
        case GhostName::Pinky: return 'p';
        case GhostName::Inky: return 'i';
        case GhostName::Clyde: return 'c';
        case GhostName::None: break;
    }
    return 0;
}

// Changes only what differs from a default Node and returns false, with the node untouched, for an
// unknown letter. 'S' and 'T' change nothing here: ParseMap handles them itself, since the start
// needs the cell's position.
bool MazeContent::ApplyCellLetter(char c, Node& node) {
    switch (c) {
        case '#': node.passable = false; return true;
        case '.': case 'S': case 'T': return true;
        case 'o': node.hasPowerUpPellet = true; return true;
        case 'E': node.isGhostHouseEntrance = true; return true;
        case '-': node.isGhostHouse = true; return true;
        default: break;
    }
    for (GhostName g : ALL_GHOSTS)
        if (GhostLetter(g) == c) {
            // A ghost's start cell is also a house cell: 'p' marks the node as house and makes
            // Pinky its owner, while '-' is house without an owner.
            node.isGhostHouse = true;
            node.ghostHouseOwner = g;
            return true;
        }
    return false;
}

std::optional<PacmanMap> MazeContent::ParseMap(const std::string& text, const std::string& label, std::vector<std::string>& problems) {
    // Load passes one list for all maps, so success is judged by growth, not by emptiness: with 3
    // problems from earlier maps, this one is refused only when the count passes 3.
    const std::size_t before = problems.size();
    auto problem = [&](const std::string& what) { problems.push_back(label + ": " + what); };
    // With exceptions turned off, malformed text comes back as a discarded value, which the next
    // line tests.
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
    ReadField(doc, "name", map.name, problem);
    // Parsing goes on so that the cells are checked too, but this problem counts, and the map is
    // refused after the rows.
    if (map.name.empty() && !JsonRead::Member(doc, "name")) problem("\"name\" is missing; it keys the level's best score");
    const json& rows = doc["rows"];
    map.height = static_cast<int>(rows.size());
    // The first row sets the width for all others. A first row that is not text counts as width 0
    // and is refused below.
    map.width = rows[0].is_string() ? static_cast<int>(rows[0].get<std::string>().size()) : 0;
    if (map.width == 0) {
        problem("the first row is empty or not text");
        return std::nullopt;
    }
    map.flattenedNodeArray.resize(static_cast<std::size_t>(map.width * map.height));
    int starts = 0;
    for (int r = 0; r < map.height; ++r) {
        // With 3 rows, r = 0 becomes y = 2 and r = 2 becomes y = 0.
        const int y = map.height - 1 - r;  // the file lists the top row first; up is +y
        // A row that is not text is treated as empty, so it is reported below as 0 cells wide.
        const std::string row = rows[static_cast<std::size_t>(r)].is_string() ? rows[static_cast<std::size_t>(r)].get<std::string>() : "";
        if (static_cast<int>(row.size()) != map.width) {
            problem("row " + std::to_string(r + 1) + " (y = " + std::to_string(y) + ") is " + std::to_string(row.size()) +
                    " cells wide, the first row " + std::to_string(map.width));
            continue;
        }
        for (int x = 0; x < map.width; ++x) {
            // Stored row by row, unlike CustomGrid, which goes column by column. In a grid 4 wide
            // and 3 high, cell (1, 2) is at 2 * 4 + 1 = 9 here and at 1 * 3 + 2 = 5 there, so the
            // array cannot be handed to SetGrid as it is.
            Node& node = map.flattenedNodeArray[static_cast<std::size_t>(y * map.width + x)];
            node.x = x;
            node.y = y;
            const char c = row[static_cast<std::size_t>(x)];
            if (!ApplyCellLetter(c, node)) problem(CellText(x, y) + ": unknown cell '" + std::string(1, c) + "'");
            if (c == 'S') {
                ++starts;
                map.playerStartCoordinate = {x, y};
            }
            if (c == 'T') node.isTeleportNode = true;
        }
    }
    // The checks below need a complete grid. After a skipped row they would also complain about
    // starts or an entrance that the row may well contain.
    if (problems.size() > before) return std::nullopt;

    if (starts != 1) problem(std::to_string(starts) + " player start cells ('S'); a map needs exactly one");
    bool entrance = false;
    for (const Node& n : map.flattenedNodeArray) entrance = entrance || n.isGhostHouseEntrance;
    if (!entrance) problem("no ghost-house entrance cell ('E')");

    // Without a usable "scatter" this stays empty, and the loop below reports each ghost as
    // lacking a cell.
    json scatter = json::object();
    if (const json* s = JsonRead::Member(doc, "scatter")) {
        if (s->is_object()) scatter = *s;
        else problem(JsonRead::Problem("scatter", "an object", *s));
    }
    for (const auto& [key, value] : scatter.items())
        if (!GhostFromText(key)) problem("scatter: \"" + key + "\" is not a ghost (Blinky, Pinky, Inky, Clyde)");
    for (GhostName g : ALL_GHOSTS) {
        const std::string ghost(NameOf(g));
        if (!map.GetGhostStartingNode(g)) problem("no start cell for " + ghost);
        // Tested before the lookup, because operator[] on a non-const json object adds a missing
        // key.
        if (!scatter.contains(ghost)) {
            problem("no scatter cell for " + ghost);
            continue;
        }
        // A malformed coordinate and one beyond the grid both end with a null cell and share one
        // message.
        const auto at = Coordinate(scatter[ghost]);
        Node* cell = at ? map.At(at->x, at->y) : nullptr;
        if (!cell) {
            problem("scatter cell of " + ghost + " " + scatter[ghost].dump() + " lies outside the " + std::to_string(map.width) + " x " +
                    std::to_string(map.height) + " grid");
            continue;
        }
        // A node has room for one owner. If Blinky and Pinky both name [1, 1], Blinky comes first
        // in ALL_GHOSTS and keeps it, and the clash is reported at Pinky.
        if (cell->scatterDestinationOwner != GhostName::None)
            problem(CellText(at->x, at->y) + ": scatter cell of both " + std::string(NameOf(cell->scatterDestinationOwner)) + " and " + ghost);
        else
            cell->scatterDestinationOwner = g;
    }

    const json teleports = ListField(doc, "teleports", problem);
    for (const json& t : teleports) {
        // contains comes first because operator[] on a const json object must not be given a
        // missing key.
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
        // Each entry works one way: a tunnel between two cells needs two 'T' cells and two
        // entries. A later entry for the same cell replaces the earlier one. A bad destination is
        // stored as well, but the map is then refused at the end.
        cell->teleportDestinationCoordinate = *to;
        cell->isTeleportNode = true;
    }
    // The reverse check: each 'T' in the rows needs an entry. A malformed entry yields no
    // coordinate, which never equals a cell's position.
    for (const Node& n : map.flattenedNodeArray) {
        if (!n.isTeleportNode) continue;
        bool listed = false;
        for (const json& t : teleports)
            if (t.is_object() && t.contains("cell") && Coordinate(t["cell"]) == std::optional<engine::Vector2Int>({n.x, n.y})) listed = true;
        if (!listed) problem(CellText(n.x, n.y) + ": teleport cell without a destination in \"teleports\"");
    }
    // Checked only with exactly one 'S': with none the coordinate was never read from the rows,
    // and with several it holds just the last one found.
    if (starts == 1 && !map.CheckPlayerCoordinate())
        problem(CellText(map.playerStartCoordinate.x, map.playerStartCoordinate.y) + ": the player start must be a passable cell outside the house");
    if (problems.size() > before) return std::nullopt;
    return map;
}

MazeContent MazeContent::Load(const std::string& contentFolder) {
    MazeContent content;
    auto problem = [&](const std::string& what) { content.problems.push_back(std::string(INDEX_FILE) + ": " + what); };
    const auto text = engine::Files::ReadText(engine::Files::Join(contentFolder, INDEX_FILE));
    // An unreadable file leaves a null document; text is tested first below, so the message can
    // tell it from bad JSON. In both cases the content keeps its defaults and empty lists.
    const json doc = text ? json::parse(*text, nullptr, false) : json();
    if (!text || doc.is_discarded() || !doc.is_object()) {
        problem(text ? "not a JSON object" : "cannot be read");
    } else {
        ReadField(doc, "basicPelletScore", content.basicPelletScore, problem);
        ReadField(doc, "powerupPelletScore", content.powerupPelletScore, problem);
        ReadField(doc, "ghostEatenBaseScore", content.ghostEatenBaseScore, problem);
        ReadField(doc, "ghostEatenConsecutiveBonusScore", content.ghostEatenConsecutiveBonusScore, problem);
        ReadField(doc, "ghostScoreBonusDuration", content.ghostScoreBonusDuration, problem);
        ReadField(doc, "frightenedStateDuration", content.frightenedStateDuration, problem);
        ReadField(doc, "adUnitName", content.adUnitName, problem);
        ReadField(doc, "playerMovementSpeed", content.playerMovementSpeed, problem);
        const json* speeds = JsonRead::Member(doc, "ghostMovementSpeeds");
        for (GhostName g : ALL_GHOSTS) {
            const std::string ghost(NameOf(g));
            const json* v = speeds ? JsonRead::Member(*speeds, ghost) : nullptr;
            const auto speed = v ? JsonRead::As<float>(*v) : std::nullopt;
            // A refused speed leaves no entry for that ghost in ghostMovementSpeeds. Zero is
            // refused as well.
            if (!speed || *speed <= 0)
                problem("ghostMovementSpeeds needs a speed above 0 for " + ghost);
            else
                content.ghostMovementSpeeds[g] = *speed;
        }
        int number = 0;
        for (const json& d : ListField(doc, "difficulties", problem)) {
            // Counted before the checks, so the number in a message is the entry's place in the
            // file, starting at 1, even after skipped ones.
            ++number;
            if (!d.is_object()) {
                problem("difficulty " + std::to_string(number) + ": " + JsonRead::Problem("difficulties", "an object", d));
                continue;
            }
            PacmanDifficulty difficulty;
            // The number identifies the entry here, as the name is not known until this read;
            // later messages use the name.
            ReadField(d, "name", difficulty.name, problem, "difficulty " + std::to_string(number) + ": ");
            const std::string where = "difficulty \"" + difficulty.name + "\": ";
            for (const json& step : ListField(d, "ghostStateDurations", problem, where)) {
                const json* stateValue = JsonRead::Member(step, "ghostState");
                const json* durationValue = JsonRead::Member(step, "duration");
                const auto stateText = stateValue ? JsonRead::As<std::string>(*stateValue) : std::nullopt;
                const auto state = stateText ? StateFromText(*stateText) : std::nullopt;
                const auto duration = durationValue ? JsonRead::As<float>(*durationValue) : std::nullopt;
                if (durationValue && !duration) problem(where + "step " + step.dump() + ": " + JsonRead::Problem("duration", JsonRead::Expected<float>(), *durationValue));
                // Frightened has its own frightenedStateDuration, and Eaten is set by the player,
                // so neither belongs in a timeline. A duration of 0 is kept, -1 drops the step. A
                // duration of the wrong type gets two messages, the one above and this one.
                if (!state || *state == GhostState::Eaten || *state == GhostState::Frightened || !duration || *duration < 0) {
                    problem("difficulty \"" + difficulty.name + "\": step " + step.dump() + " needs \"ghostState\" Scatter or Chase and a \"duration\" of 0 or more");
                    continue;
                }
                difficulty.ghostStateDurations.push_back({*state, *duration});
            }
            if (difficulty.ghostStateDurations.empty()) problem("difficulty \"" + difficulty.name + "\" has no steps");
            content.difficulties.push_back(std::move(difficulty));
        }
        if (content.difficulties.empty()) problem("no difficulties");
        for (const json& file : ListField(doc, "maps", problem)) {
            if (!file.is_string()) {
                problem("maps: " + file.dump() + " is not a file name");
                continue;
            }
            // The label serves both as the path under the content folder and as the prefix of the
            // map's problems.
            const std::string label = "maze/" + file.get<std::string>();
            const auto mapText = engine::Files::ReadText(engine::Files::Join(contentFolder, label));
            if (!mapText) {
                content.problems.push_back(label + ": cannot be read");
                // A refused map does not stop the loop: the others still load, in the order the
                // index lists them.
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
    // Logged once, here at the end; ParseMap only collects, so a caller using it directly must
    // report the problems itself.
    for (const std::string& p : content.problems) engine::Log::Error(p);
    return content;
}
