#pragma once
#include <nlohmann/json.hpp>

#include "game/core/GameData.h"

// The JSON form of the save record, shared by the save file and the cloud copy.
class GameDataJson {
public:
    // Members in declaration order.
    static nlohmann::ordered_json ToJson(const GameData& data);
    // Members in any order; unknown members ignored, absent or null ones left at the new-record value.
    // Throws std::runtime_error when a member has the wrong type.
    static GameData FromJson(const nlohmann::ordered_json& json);
    // What makes a record read from the file or the cloud unfit to be the live one; empty when it is sound.
    static std::string Problem(const GameData& data);
};
