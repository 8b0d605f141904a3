#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/arcade/maze/GhostName.h"
#include "game/arcade/maze/PacmanDifficulty.h"
#include "game/arcade/maze/PacmanMap.h"

// The maze game's shipped content: the levels (one file each under maze/), the difficulties and the
// scene values, read from "maze/maze.json" and checked before a level can start. Every problem names
// its file and, for a map, the cell.
class MazeContent {
public:
    std::vector<PacmanMap> maps;
    std::vector<PacmanDifficulty> difficulties;
    int basicPelletScore = 10;
    int powerupPelletScore = 50;
    int ghostEatenBaseScore = 200;
    int ghostEatenConsecutiveBonusScore = 200;
    float ghostScoreBonusDuration = 10;
    float frightenedStateDuration = 6;
    std::string adUnitName = "reward_watch_for_double_jades";
    float playerMovementSpeed = 5;
    std::map<GhostName, float> ghostMovementSpeeds;
    std::vector<std::string> problems;
    // The map files listed but not loaded (unreadable or refused), by their path under the content folder.
    std::vector<std::string> refusedMaps;

    bool ok() const { return problems.empty() && !maps.empty() && !difficulties.empty(); }
    // A level can start: at least one map was loaded, with a difficulty and a speed for every ghost.
    // A refused map takes only itself out.
    bool CanPlay() const { return !maps.empty() && !difficulties.empty() && ghostMovementSpeeds.size() == ALL_GHOSTS.size(); }

    // Reads the index and every map it lists from a content folder.
    static MazeContent Load(const std::string& contentFolder);
    // One map from its text; `label` names it in problems (the file's path under the content folder).
    static std::optional<PacmanMap> ParseMap(const std::string& text, const std::string& label, std::vector<std::string>& problems);

    // A map file's cell letter applied to a node: # wall, . S T path (the start and the teleports are
    // marked apart), o power pellet, E house entrance, - house cell, b p i c a ghost's start in the
    // house. False for any other letter. The marker edits apply it too; what the writer writes is read back
    // through it before it is kept.
    static bool ApplyCellLetter(char c, Node& node);
    // The letter of a ghost's start cell; 0 for none.
    static char GhostLetter(GhostName ghost);

    static constexpr const char* INDEX_FILE = "maze/maze.json";
};
