#pragma once
#include <optional>
#include <string>
#include <vector>

#include "game/arcade/maze/PacmanMap.h"

// Writes a map as a shipped map file (the rows of letters, the scatter cells and the teleports that
// MazeContent reads), so an author's markers can go back into content/maze.
class MazeMapWriter {
public:
    // The file's text, or none when a cell has no letter for its mix of flags or the written map would
    // not be played (MazeContent's own check); each problem names the cell.
    static std::optional<std::string> Write(const PacmanMap& map, std::vector<std::string>& problems);
};
