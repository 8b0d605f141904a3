#pragma once
#include <optional>
#include <string>
#include <vector>

#include "game/cards/BossBlind.h"

// Reads and checks the authored boss list: it must reach ante 1, and every multiplier must be a positive number.
class BossBlindCatalogue {
public:
    static constexpr const char* RESOURCE = "cards/bosses.json";
    // Null with `error` set when the text is not a valid boss list.
    static std::optional<std::vector<BossBlind>> Parse(const std::string& json, std::string* error = nullptr);
    static std::optional<std::string> Check(const std::vector<BossBlind>& bosses);
    // The shipped list; empty (and logged) when it is missing or invalid.
    static std::vector<BossBlind> Load();
};
