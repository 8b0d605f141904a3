#pragma once
#include <optional>
#include <string>
#include <vector>

#include "game/cards/BossBlind.h"

// Reads and checks the authored boss list: it must reach ante 1, and every multiplier must be a positive number.
class BossBlindCatalogue {
public:
    static constexpr const char* RESOURCE = "cards/bosses.json";
    // Null with `error` set when the text is not a valid boss list. A row that cannot be read (not an
    // object, no name, a wrongly typed or out-of-range field) is left out and told in `refused`.
    static std::optional<std::vector<BossBlind>> Parse(const std::string& json, std::string* error = nullptr,
                                                       std::vector<std::string>* refused = nullptr);
    static std::optional<std::string> Check(const std::vector<BossBlind>& bosses);
    // The shipped list; empty (and logged) when it is missing or invalid.
    static std::vector<BossBlind> Load();
};
