// mazemap: a maze author's command. Lays a shipped map file out as the authoring markers, applies the
// edits given to the markers, reads them back into the map and writes it in the same format.
//
//   mazemap MAP.json [EDIT...] [--out FILE]
//
// EDIT is one of (cells as X,Y; y counts up from the bottom row):
//   set X,Y LETTER         the cell's letter: # . o E - b p i c
//   teleport X,Y X2,Y2     a teleport to X2,Y2; "teleport X,Y none" removes it
//   scatter GHOST X,Y      GHOST's scatter cell (Blinky, Pinky, Inky, Clyde)
//   move X,Y X2,Y2         the two cells' markers trade places
//   start X,Y              the player's start cell
// Without --out the map file is rewritten. Nothing is written when the map would be refused.
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "game/arcade/maze/MazeContent.h"
#include "game/arcade/maze/MazeMapWriter.h"
#include "game/arcade/maze/MazeMarkerEdits.h"
#include "game/arcade/maze/PacmanMapReader.h"

namespace {

int Fail(const std::string& message) {
    std::fprintf(stderr, "mazemap: %s\n", message.c_str());
    return 1;
}

std::optional<engine::Vector2Int> Cell(const std::string& text) {
    int x = 0, y = 0;
    char rest = 0;
    if (std::sscanf(text.c_str(), "%d,%d%c", &x, &y, &rest) != 2) return std::nullopt;
    return engine::Vector2Int{x, y};
}

std::optional<GhostName> Ghost(const std::string& text) {
    for (GhostName g : ALL_GHOSTS)
        if (NameOf(g) == text) return g;
    return std::nullopt;
}

engine::GameObject* Marker(engine::GameObject* parent) {
    engine::GameObject* go = parent->CreateChild("NodeInfo");
    go->AddComponent<engine::SpriteRenderer>();
    go->AddComponent<NodeInfo>();
    return go;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty() || args[0] == "--help") {
        std::fprintf(stderr, "usage: mazemap MAP.json [set X,Y LETTER | teleport X,Y X2,Y2|none | scatter GHOST X,Y | move X,Y X2,Y2 | start X,Y]... [--out FILE]\n");
        return args.empty() ? 1 : 0;
    }
    const std::string input = args[0];
    std::string output = input;
    const auto text = engine::Files::ReadText(input);
    if (!text) return Fail(input + " cannot be read");
    std::vector<std::string> problems;
    auto map = MazeContent::ParseMap(*text, input, problems);
    if (!map) {
        for (const auto& p : problems) std::fprintf(stderr, "%s\n", p.c_str());
        return Fail(input + " is not a playable map");
    }

    engine::Runtime runtime;
    engine::SceneManager::Register("MazeAuthoring", [](engine::Scene&) {});
    engine::SceneManager::LoadSceneNow(0);
    auto* reader = engine::CreateGameObject("PacmanMapReader")->AddComponent<PacmanMapReader>();
    reader->map = &*map;
    reader->nodeInfoPrefab = Marker;
    reader->worldNodesHolder = reader->SpawnWorldNodesFromMap();
    MazeMarkerEdits edits(reader->worldNodesHolder.Get());

    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& verb = args[i];
        const auto arg = [&](std::size_t k) -> std::string { return i + k < args.size() ? args[i + k] : std::string(); };
        std::string error;
        bool done = false;
        if (verb == "--out" && !arg(1).empty()) {
            output = arg(1);
            i += 1;
            continue;
        }
        if (verb == "set") {
            const auto at = Cell(arg(1));
            done = at && arg(2).size() == 1 && edits.Retype(at->x, at->y, arg(2)[0], error);
            i += 2;
        } else if (verb == "teleport") {
            const auto at = Cell(arg(1));
            const auto to = Cell(arg(2));
            done = at && (to || arg(2) == "none") && edits.SetTeleport(at->x, at->y, to, error);
            i += 2;
        } else if (verb == "scatter") {
            const auto ghost = Ghost(arg(1));
            const auto at = Cell(arg(2));
            done = ghost && at && edits.MoveScatter(*ghost, at->x, at->y, error);
            i += 2;
        } else if (verb == "move") {
            const auto at = Cell(arg(1));
            const auto to = Cell(arg(2));
            done = at && to && edits.Move(at->x, at->y, to->x, to->y, error);
            i += 2;
        } else if (verb == "start") {
            const auto at = Cell(arg(1));
            if (at) map->playerStartCoordinate = *at;
            done = at.has_value();
            i += 1;
        } else {
            return Fail("unknown edit \"" + verb + "\" (see mazemap --help)");
        }
        if (!done) return Fail("cannot " + verb + ": " + (error.empty() ? "its cells or values are not as --help shows" : error));
    }

    reader->ReadMap();
    const auto written = MazeMapWriter::Write(*map, problems);
    if (!written) {
        for (const auto& p : problems) std::fprintf(stderr, "%s\n", p.c_str());
        return Fail("nothing written: the map would be refused");
    }
    std::string error;
    if (!engine::Files::WriteAtomic(output, *written, &error)) return Fail(output + " cannot be written: " + error);
    std::printf("mazemap: wrote %s (%d x %d)\n", output.c_str(), map->width, map->height);
    return 0;
}
