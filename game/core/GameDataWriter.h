#pragma once
#include <string>

#include "game/core/GameData.h"

// Writes the save record's JSON text straight into one buffer, byte for byte the indented form the JSON
// library gives (two spaces, members in declaration order), without building a document first.
class GameDataWriter {
public:
    static std::string Write(const GameData& data);
};
